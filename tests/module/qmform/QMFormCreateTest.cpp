// The root form's creation rules: input method names cleared, fonts of an English interface,
// and glyphs of one image widened to the picture and its disabled look.
#include <gtest/gtest.h>

#include "QMFormTestKit.h"
#include "controls/GSpeedButton.h"
#include "controls/QmBtnDBEdit.h"
#include "controls/QmEdit.h"
#include "controls/SelectPanel.h"
#include "language/CodeConverter.h"
#include "qmx/toolkit/TypInfo.h"
#include "qmx/toolkit/BitBtn.h"
#include "qmx/toolkit/Edit.h"
#include "qmx/toolkit/Font.h"
#include "qmx/toolkit/Label.h"
#include "qmx/toolkit/SpeedButton.h"

namespace qmx::test {
namespace {

template <class T>
T* Add(TForm& form, const char* name) {
    auto* control = new T(&form);
    control->SetName(name);
    control->SetParent(&form);
    return control;
}

TEST(QMFormCreate, CarriesConverterAndInactiveLanguageController) {
    QmInstall setup("936");
    auto form = CreateQmForm();
    ASSERT_NE(form->QmConverter(), nullptr);
    EXPECT_EQ(form->FindComponent("QmConverter"), form->QmConverter());
    EXPECT_EQ(form->QmConverter()->DesignType(), dtClient);
    TComponent* controller = form->FindComponent("LangController");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->ClassName(), "TQmLangController");
    EXPECT_EQ(GetEnumProp(controller, "Active"), "False");
    EXPECT_FALSE(form->InterfaceConverted);
    EXPECT_TRUE(form->LoadLanguageOnShow);
    // Freed parts are forgotten, not used.
    delete controller;
    EXPECT_EQ(form->LangController(), nullptr);
    form->LoadFormLanguage(form.get());
    delete form->QmConverter();
    EXPECT_EQ(form->QmConverter(), nullptr);
    EXPECT_EQ(form->UICodePage(), "936");
    form->ConvertInterfaceOnce();
}

TEST(QMFormCreate, ImeNameIsClearedAndOnCreateRunsAfterTheRules) {
    QmInstall setup("936");
    AnsiString imeSeenByOnCreate = "not run";
    auto form = CreateQmForm<TfrmQmChild>([&](TfrmQmChild& f) {
        auto* edit = Add<TEdit>(f, "edName");
        edit->SetImeName("Chinese (Simplified) - US Keyboard");
        f.OnCreate = TNotifyEvent(nullptr, [&, edit](TObject*) { imeSeenByOnCreate = edit->ImeName(); });
    });
    EXPECT_EQ(imeSeenByOnCreate, "");
}

// On an English interface every component the form owns that has a font gets "Tahoma" with the
// GB2312 character set; other interfaces leave fonts alone, and so does the rule for parts owned
// by a control (an edit's label) and for the form itself.
TEST(QMFormCreate, EnglishInterfaceGivesOwnedFontsTahomaAndGb2312) {
    struct Case {
        const char* uiCodePage;
        bool changed;
    };
    for (const Case& c : {Case{"437", true}, Case{"936", false}}) {
        SCOPED_TRACE(c.uiCodePage);
        QmInstall setup(c.uiCodePage);
        TEdit* edit = nullptr;
        TLabel* label = nullptr;
        TQmEdit* labelled = nullptr;
        auto form = CreateQmForm<TfrmQmChild>([&](TfrmQmChild& f) {
            f.Font()->SetName("Arial");
            f.Font()->SetCharset(0);
            edit = Add<TEdit>(f, "edName");
            label = Add<TLabel>(f, "lblName");
            labelled = Add<TQmEdit>(f, "edLabelled");
            for (TControl* control : {static_cast<TControl*>(edit), static_cast<TControl*>(label),
                                      static_cast<TControl*>(labelled->EditLabel())}) {
                control->Font()->SetName("Arial");
                control->Font()->SetCharset(0);
                control->Font()->SetSize(11);
            }
        });
        EXPECT_EQ(form->UICodePage(), c.uiCodePage);
        for (TControl* control : {static_cast<TControl*>(edit), static_cast<TControl*>(label)}) {
            SCOPED_TRACE(control->Name());
            EXPECT_EQ(control->Font()->Name(), c.changed ? "Tahoma" : "Arial");
            EXPECT_EQ(control->Font()->Charset(), c.changed ? 134 : 0);
            EXPECT_EQ(control->Font()->Size(), 11);
        }
        EXPECT_EQ(labelled->EditLabel()->Font()->Name(), "Arial");
        EXPECT_EQ(form->Font()->Name(), "Arial");
    }
}

// The strip made for a button: the picture unchanged, then its disabled look.
void ExpectTwoStateStrip(const TBitmap* strip) {
    ASSERT_EQ(strip->Width(), 32);
    ASSERT_EQ(strip->Height(), 16);
    const TColor olive = RGB(128, 128, 0);
    EXPECT_EQ(strip->TransparentColor(), olive);
    // The picture: olive with the black square.
    EXPECT_EQ(strip->Pixels(0, 0), olive);
    EXPECT_EQ(strip->Pixels(4, 4), clBlack);
    EXPECT_EQ(strip->Pixels(5, 5), clBlack);
    // The disabled look: button face, the square in shadow, its highlight copy below-right
    // where the shadow does not cover it.
    const TColor face = ColorToRGB(clBtnFace), shadow = ColorToRGB(clBtnShadow), light = ColorToRGB(clBtnHighlight);
    EXPECT_EQ(strip->Pixels(16 + 0, 0), face);
    EXPECT_EQ(strip->Pixels(16 + 4, 4), shadow);
    EXPECT_EQ(strip->Pixels(16 + 5, 5), shadow);
    EXPECT_EQ(strip->Pixels(16 + 6, 6), light);
    EXPECT_EQ(strip->Pixels(16 + 6, 5), light);
    EXPECT_EQ(strip->Pixels(16 + 5, 6), light);
    EXPECT_EQ(strip->Pixels(16 + 7, 7), face);
    EXPECT_EQ(strip->Pixels(16 + 15, 15), face);
}

TEST(QMFormCreate, SingleImageGlyphsAreWidenedToTwoStates) {
    QmInstall setup("936");
    OneImageStore store;
    TSpeedButton *single = nullptr, *twoImages = nullptr, *empty = nullptr, *onPanelOwner = nullptr;
    TGSpeedButton* numbered = nullptr;
    TBitBtn* bitButton = nullptr;
    TQmBtnDBEdit* lookupEdit = nullptr;
    TSelectPanel* panel = nullptr;
    TBitmap twoImageStrip;
    twoImageStrip.SetImage(OneImage(32, 16));
    auto form = CreateQmForm<TfrmQmChild>([&](TfrmQmChild& f) {
        TBitmap picture;
        picture.SetImage(OneImage());
        single = Add<TSpeedButton>(f, "sbSingle");
        single->SetGlyph(&picture);
        twoImages = Add<TSpeedButton>(f, "sbTwo");
        twoImages->SetGlyph(&twoImageStrip);
        empty = Add<TSpeedButton>(f, "sbEmpty");
        numbered = Add<TGSpeedButton>(f, "sbNumbered");
        numbered->SetGlyphIndex(3);
        bitButton = Add<TBitBtn>(f, "btnBit");
        bitButton->SetGlyph(&picture);
        lookupEdit = Add<TQmBtnDBEdit>(f, "edLookup");
        panel = Add<TSelectPanel>(f, "spRange");
        // A speed button the form does not own is not the form's to change.
        onPanelOwner = new TSpeedButton(panel);
        onPanelOwner->SetParent(&f);
        onPanelOwner->SetGlyph(&picture);
        ASSERT_EQ(single->NumGlyphs(), 1);
        ASSERT_EQ(numbered->NumGlyphs(), 1);
        ASSERT_EQ(lookupEdit->F2Button()->NumGlyphs(), 1);
    });

    for (auto* button : {single, static_cast<TSpeedButton*>(numbered), static_cast<TSpeedButton*>(lookupEdit->F2Button()),
                         static_cast<TSpeedButton*>(panel->ListButton()), static_cast<TSpeedButton*>(panel->DeleteButton())}) {
        SCOPED_TRACE(button->Name());
        EXPECT_EQ(button->NumGlyphs(), 2);
        ExpectTwoStateStrip(button->Glyph());
    }
    EXPECT_EQ(bitButton->NumGlyphs(), 2);
    ExpectTwoStateStrip(bitButton->Glyph());

    // Left alone: strips of two images (the panel counts two for its clear button), a button
    // without picture, one the form does not own.
    EXPECT_EQ(twoImages->NumGlyphs(), 2);
    EXPECT_EQ(panel->ClearButton()->NumGlyphs(), 2);
    EXPECT_EQ(panel->ClearButton()->Glyph()->Width(), 16);
    EXPECT_EQ(twoImages->Glyph()->SaveToBytes(), twoImageStrip.SaveToBytes());
    EXPECT_EQ(empty->NumGlyphs(), 1);
    EXPECT_TRUE(empty->Glyph()->Empty());
    EXPECT_EQ(onPanelOwner->NumGlyphs(), 1);
    EXPECT_EQ(onPanelOwner->Glyph()->Width(), 16);
}

// A glyph of one image that is not square: the count is two after widening, not what the
// strip's proportions would say.
TEST(QMFormCreate, WideSingleImageBecomesTwoImagesWhateverItsProportions) {
    QmInstall setup("936");
    TSpeedButton* button = nullptr;
    auto form = CreateQmForm<TfrmQmChild>([&](TfrmQmChild& f) {
        TBitmap picture;
        picture.SetImage(OneImage(32, 16));
        button = Add<TSpeedButton>(f, "sbWide");
        button->SetGlyph(&picture);
        button->SetNumGlyphs(1);
    });
    EXPECT_EQ(button->NumGlyphs(), 2);
    EXPECT_EQ(button->Glyph()->Width(), 64);
    EXPECT_EQ(button->Glyph()->Pixels(32 + 4, 4), ColorToRGB(clBtnShadow));
}

} // namespace
} // namespace qmx::test
