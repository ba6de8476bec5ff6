// Bitmap buttons: kinds, modal results on the form, and the close button.
#include "ButtonsFixture.h"
#include "qmx/toolkit/BitBtn.h"
#include "qmx/toolkit/TypInfo.h"

namespace qmx::test {
namespace {

class BitBtnTest : public ButtonsFixture {};

struct KindCase {
    TBitBtnKind kind;
    const char* caption;
    TModalResult result;
    bool isDefault;
    bool isCancel;
};

// Names each case by its kind's enum name taken from the type info, so a failing case reads as
// bkOK and so on.
void PrintTo(const KindCase& c, std::ostream* os) { *os << EnumTypeInfo(TBitBtnKind{}).NameOf(c.kind); }

class BitBtnKinds : public BitBtnTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BitBtnKinds, AKindGivesCaptionResultDefaultCancelAndATwoImageGlyph) {
    const KindCase& c = GetParam();
    auto* button = Make<TBitBtn>("btnKind");
    button->SetKind(c.kind);
    EXPECT_EQ(button->Kind(), c.kind);
    EXPECT_EQ(button->Caption(), c.caption);
    EXPECT_EQ(button->ModalResult(), c.result);
    EXPECT_EQ(button->Default(), c.isDefault);
    EXPECT_EQ(button->Cancel(), c.isCancel);
    EXPECT_EQ(button->NumGlyphs(), 2);
    // Two glyph images side by side make the strip twice as wide as it is tall.
    EXPECT_EQ(button->Glyph()->Width(), 2 * button->Glyph()->Height());
}

// Only OK and Yes become default buttons, and only Cancel and No become cancel buttons. Close and
// Help keep mrNone.
INSTANTIATE_TEST_SUITE_P(Cases, BitBtnKinds, ::testing::Values(
    KindCase{bkOK, "OK", mrOk, true, false},
    KindCase{bkCancel, "Cancel", mrCancel, false, true},
    KindCase{bkYes, "&Yes", mrYes, true, false},
    KindCase{bkNo, "&No", mrNo, false, true},
    KindCase{bkClose, "&Close", mrNone, false, false},
    KindCase{bkAbort, "Abort", mrAbort, false, false},
    KindCase{bkRetry, "&Retry", mrRetry, false, false},
    KindCase{bkIgnore, "&Ignore", mrIgnore, false, false},
    KindCase{bkAll, "&All", mrAll, false, false},
    KindCase{bkHelp, "&Help", mrNone, false, false}));

TEST_F(BitBtnTest, ChangingWhatTheKindSetMakesTheButtonCustom) {
    auto* button = Make<TBitBtn>("btnOk");
    struct Case {
        const char* what;
        void (*change)(TBitBtn*);
    };
    // Each case changes one property that SetKind(bkOK) had set. The plain function pointer needs
    // captureless lambdas.
    const Case cases[] = {
        {"Default", [](TBitBtn* b) { b->SetDefault(false); }},
        {"Cancel", [](TBitBtn* b) { b->SetCancel(true); }},
        {"ModalResult", [](TBitBtn* b) { b->SetModalResult(mrYes); }},
        {"Glyph", [](TBitBtn* b) {
             TBitmap other(16, 16);
             b->SetGlyph(&other);
         }},
    };
    for (const Case& c : cases) {
        // Each case starts again from bkOK, because the previous case left the kind at bkCustom.
        button->SetKind(bkOK);
        ASSERT_EQ(button->Kind(), bkOK);
        c.change(button);
        EXPECT_EQ(button->Kind(), bkCustom) << c.what;
        // The published Kind property, read through the type info, must report the same custom
        // kind as the getter.
        EXPECT_EQ(GetEnumProp(button, "Kind"), "bkCustom") << c.what;
    }
    // The caption is the button's own: changing it keeps the kind.
    button->SetKind(bkOK);
    button->SetCaption(UiText("确定"));
    EXPECT_EQ(button->Kind(), bkOK);
}

TEST_F(BitBtnTest, ACaptionReadBeforeTheKindStays) {
    auto* button = Make<TBitBtn>("btnRead");
    // Between Loading and Loaded the setters behave as when a form resource is read, so a caption
    // set before the kind survives it.
    button->Loading();
    button->SetCaption(UiText("确定"));
    button->SetKind(bkOK);
    button->Loaded();
    EXPECT_EQ(button->Caption(), UiText("确定"));
    button->SetKind(bkCancel); // outside loading the kind's caption replaces it
    EXPECT_EQ(button->Caption(), "Cancel");
}

TEST_F(BitBtnTest, ClickingSetsTheFormsModalResultAndACloseButtonClosesItsForm) {
    auto* ok = Make<TBitBtn>("btnOk");
    ok->SetBounds(10, 10, 75, 25);
    ok->SetKind(bkOK);
    int clicks = 0;
    // The counter shows OnClick runs exactly once for one mouse click.
    ok->OnClick = TNotifyEvent(nullptr, [&](TObject*) { ++clicks; });
    // The point lies inside the 75 x 25 bounds set above, so a real mouse click reaches the
    // button's widget.
    Click(ok->Widget(), QPoint(20, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->ModalResult(), mrOk);

    auto* close = Make<TBitBtn>("btnClose");
    close->SetKind(bkClose);
    bool closed = false;
    form->OnClose = TCloseEvent(nullptr, [&](TObject*, TCloseAction&) { closed = true; });
    close->OnClick = TNotifyEvent(nullptr, [&](TObject*) { ++clicks; });
    // Click is called directly, so the close button needs no bounds or mouse event.
    close->Click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(clicks, 1); // a close button runs no OnClick
}

TEST_F(BitBtnTest, PublishedPropertiesIncludeTheGlyphAndTheirDefaults) {
    auto* button = Make<TBitBtn>("btnProps");
    const TPropInfo* glyph = GetPropInfo(button, "glyph");
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->TypeName, "TBitmap");
    for (const char* name : {"Kind", "Layout", "Margin", "NumGlyphs", "Spacing", "ModalResult", "Default", "Cancel"}) {
        const TPropInfo* info = GetPropInfo(button, name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(IsDefaultPropValue(button, *info)) << name;
    }
    // Margin -1 and Spacing 4 are the values the loop above accepted as defaults.
    EXPECT_EQ(GetOrdProp(button, "Margin"), -1);
    EXPECT_EQ(GetOrdProp(button, "Spacing"), 4);
}

} // namespace
} // namespace qmx::test
