// The font rule, typed property lookup, the window caption on a BIG5 system, and message dialogs.
#include <gtest/gtest.h>

#include "ConverterSetup.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/ComboBox.h"
#include "qmx/toolkit/Label.h"

namespace qmx::test {
namespace {

// Modes 0, 1 and 4 give GB2312 and modes 2 and 3 give CHINESEBIG5. Mode 5 expects DEFAULT_CHARSET,
// the charset a fresh TFont already has, so that case checks that both the charset and the name
// are kept.
TEST(FontRuleTest, SetsNameAndCharsetByModeOnly) {
    struct Case {
        std::uint8_t Mode;
        TFontCharset Charset; // DEFAULT_CHARSET: left alone
    };
    const Case cases[] = {{0, GB2312_CHARSET},      {1, GB2312_CHARSET}, {2, CHINESEBIG5_CHARSET},
                          {3, CHINESEBIG5_CHARSET}, {4, GB2312_CHARSET}, {5, DEFAULT_CHARSET}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        // Each case gets a fresh font so one case's rule cannot carry into the next. Size, style
        // and colour are set so the checks can show that only the name and the charset ever
        // change.
        TFont font;
        font.SetName("Arial");
        font.SetSize(14);
        font.SetStyle(TFontStyles{fsBold});
        font.SetColor(clRed);
        TCodeConverter::ApplyFontRule(c.Mode, &font);
        EXPECT_EQ(font.Charset(), c.Charset);
        // Whenever a charset is set, the name becomes SimSun. When the charset is left alone,
        // "Arial" stays.
        EXPECT_EQ(font.Name(), c.Charset == DEFAULT_CHARSET ? "Arial" : "SimSun");
        EXPECT_EQ(font.Size(), 14);
        EXPECT_EQ(font.Style(), TFontStyles{fsBold});
        EXPECT_EQ(font.Color(), clRed);
    }
    // A null font has to be accepted. The only check is that nothing is raised.
    TCodeConverter::ApplyFontRule(2, nullptr); // nothing to do
}

// The property name and its type name are both compared without regard to case, as "font"/"tfont"
// shows. A known name with another type, an unknown property, an empty name and a null object all
// give false.
TEST(HasTypedPropertyTest, MatchesNameAndTypeNameWithoutRegardToCase) {
    TComboBox combo(nullptr);
    EXPECT_TRUE(HasTypedProperty(&combo, "font", "tfont"));
    EXPECT_TRUE(HasTypedProperty(&combo, "Items", "TStrings"));
    EXPECT_TRUE(HasTypedProperty(&combo, "Style", "TComboBoxStyle"));
    EXPECT_FALSE(HasTypedProperty(&combo, "Style", "TListBoxStyle"));
    EXPECT_FALSE(HasTypedProperty(&combo, "Lines", "TStrings"));
    EXPECT_FALSE(HasTypedProperty(&combo, "", "TFont"));
    EXPECT_FALSE(HasTypedProperty(nullptr, "Font", "TFont"));
}

// The code pages are given as system, UI and DB. With system 950 the GB2312 caption is rewritten
// as BIG5. With system 936 the same caption stays byte for byte, even though the interface is
// BIG5.
TEST(FormCaptionTest, ConvertedOnlyOnABig5System) {
    {
        ConverterForm f({950, "950", "936"});
        f.form->SetCaption(Gb("发票"));
        f.converter->ConvertFormCaption(f.form.get());
        EXPECT_EQ(f.form->Caption(), Big5("發票"));
    }
    {
        ConverterForm f({936, "950", "936"});
        f.form->SetCaption(Gb("发票"));
        f.converter->ConvertFormCaption(f.form.get());
        EXPECT_EQ(f.form->Caption(), Gb("发票"));
    }
}

class MessageDialogTest : public ::testing::Test {
protected:
    // The modal handler belongs to the process-wide Application. Resetting it keeps later tests
    // from being answered by this fixture's lambda.
    void TearDown() override { Application->SetModalHandler(nullptr); }

    // Shows the dialog through the modal handler, which records it and answers mrNo.
    TModalResult Show(TCodeConverter& converter, const AnsiString& text) {
        // The count is reset so that a test calling Show twice sees only the latest call.
        shown = 0;
        Application->SetModalHandler([this](TCustomForm& dialog) {
            ++shown;
            caption = dialog.Caption();
            charset = dialog.Font()->Charset();
            // The dialog's text is read from its label named "Message", and this->text is needed
            // because the parameter of the same name hides the member. If no such label exists,
            // the member keeps its previous value.
            if (auto* message = dynamic_cast<TLabel*>(dialog.FindComponent("Message"))) this->text = message->Caption();
            return mrNo;
        });
        // Show returns whatever the converter's dialog call returns. When the handler runs, that
        // is mrNo.
        return converter.ShowMessageDialog(text, mtConfirmation, TMsgDlgButtons{mbYes, mbNo});
    }

    int shown = 0;
    AnsiString caption, text;
    TFontCharset charset = 0;
};

// An empty text returns 0 without reaching the modal handler at all.
TEST_F(MessageDialogTest, EmptyTextShowsNothing) {
    ConverterForm f({936, "950", "936"});
    EXPECT_EQ(Show(*f.converter, ""), 0);
    EXPECT_EQ(shown, 0);
}

TEST_F(MessageDialogTest, TakesTheFormsCaptionAndTheInterfaceFont) {
    ConverterForm f({936, "950", "936"});
    f.form->SetCaption(Gb("发票"));
    // The form is minimised so the final check can show that showing the dialog puts the form back
    // to wsNormal.
    f.form->SetWindowState(wsMinimized);
    EXPECT_EQ(Show(*f.converter, Big5("發票")), mrNo);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(caption, Gb("发票"));
    EXPECT_EQ(text, Big5("發票") + "      "); // GB2312 system: padded, never converted
    // The dialog's font charset follows the interface code page 950, not the form's GB2312 font.
    EXPECT_EQ(charset, CHINESEBIG5_CHARSET);
    EXPECT_EQ(f.form->WindowState(), wsNormal);

    // With system 950 the same text comes back without the six padding spaces.
    ConverterForm big5System({950, "950", "936"});
    Show(*big5System.converter, Big5("發票"));
    EXPECT_EQ(text, Big5("發票"));
}

} // namespace
} // namespace qmx::test
