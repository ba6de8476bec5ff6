// The mask edit driven by key events: what Text reads before and after typing and after
// clearing, for the masks the framework uses; editing keys, paste, validation on exit, double-byte
// input and masks applied while a form resource is read.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "ControlFixture.h"
#include "qmx/toolkit/Edit.h"
#include "qmx/toolkit/FormResourceParser.h"
#include "qmx/toolkit/FormResourceReader.h"
#include "qmx/toolkit/MaskEdit.h"

namespace qmx::test {
namespace {

class MaskEditTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        edit = Make<TMaskEdit>("edDate");
        other = Make<TEdit>("edOther");
        other->SetTop(40);
    }
    QString Shown() const { return static_cast<QLineEdit*>(edit->Widget())->text(); }

    TMaskEdit* edit = nullptr;
    TEdit* other = nullptr;
};

struct MaskCase {
    const char* mask;
    const char* empty;   // Text of the empty edit (and after clearing)
    const char* typed;   // keys typed into the empty edit
    const char* text;    // Text after typing
    const char* shown;   // EditText after typing
    int changes;         // OnChange calls while typing (separators and refused keys change nothing)
};

void PrintTo(const MaskCase& c, std::ostream* out) { *out << '"' << c.mask << '"'; }

class MaskTyping : public MaskEditTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTyping, TextBeforeAfterTypingAndAfterClearing) {
    const MaskCase& c = GetParam();
    int changes = 0;
    edit->OnChange = TNotifyEvent(nullptr, [&](TObject*) { ++changes; });
    edit->SetEditMask(c.mask);
    EXPECT_EQ(edit->Text(), c.empty);
    edit->SetFocus();
    changes = 0;
    Type(edit, c.typed);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(edit->EditText(), c.shown);
    EXPECT_EQ(Shown(), QString::fromLatin1(c.shown));
    EXPECT_EQ(changes, c.changes);
    EXPECT_TRUE(edit->Modified());
    edit->Clear();
    EXPECT_EQ(edit->Text(), c.empty);
    EXPECT_FALSE(edit->Modified());
}

INSTANTIATE_TEST_SUITE_P(FrameworkMasks, MaskTyping, ::testing::Values(
    MaskCase{"9999/99/99;1; ", "    /  /  ", "20240105", "2024/01/05", "2024/01/05", 8},
    MaskCase{"99/99/9999;1; ", "  /  /    ", "01052024", "01/05/2024", "01/05/2024", 8},
    MaskCase{"99/99/99;1; ", "  /  /  ", "130105", "13/01/05", "13/01/05", 6},
    MaskCase{"999/99/99;1; ", "   /  /  ", "1130105", "113/01/05", "113/01/05", 7},
    MaskCase{"9999/99;1; ", "    /  ", "202401", "2024/01", "2024/01", 6},
    MaskCase{"99/9999;1; ", "  /    ", "012024", "01/2024", "01/2024", 6},
    MaskCase{"9999/99/99;0; ", "", "20240105", "20240105", "2024/01/05", 8},
    MaskCase{"99/99/9999;0; ", "", "01052024", "01052024", "01/05/2024", 8},
    MaskCase{"99/99/99;0; ", "", "130105", "130105", "13/01/05", 6},
    MaskCase{"999/99/99;0; ", "", "1130105", "1130105", "113/01/05", 7},
    MaskCase{"9999/99;0; ", "", "202401", "202401", "2024/01", 6},
    MaskCase{"99/9999;0; ", "", "012024", "012024", "01/2024", 6},
    // Partly typed: unfilled positions stay blanks (saved) or are trimmed (not saved).
    MaskCase{"9999/99/99;1; ", "    /  /  ", "2024", "2024/  /  ", "2024/  /  ", 4},
    MaskCase{"9999/99/99;0; ", "", "2024", "2024", "2024/  /  ", 4},
    // The separator typed out of habit is taken as the literal it stands for.
    MaskCase{"9999/99/99;1; ", "    /  /  ", "2024/01/05", "2024/01/05", "2024/01/05", 8},
    // Letters do not fit digit positions: refused.
    MaskCase{"9999/99;1; ", "    /  ", "20x24", "2024/  ", "2024/  ", 4}));

TEST_F(MaskEditTest, TheFormsKeyPreviewSeesTheKeysFirst) {
    edit->SetEditMask("9999/99/99;1; ");
    form->SetKeyPreview(true);
    std::string seen;
    form->OnKeyPress = TKeyPressEvent(nullptr, [&](TObject*, char& key) {
        seen += key;
        if (key == '5') key = 0; // swallowed: never reaches the mask
    });
    edit->SetFocus();
    Type(edit, "2025");
    EXPECT_EQ(seen, "2025");
    EXPECT_EQ(edit->Text(), "202 /  /  ");
}

TEST_F(MaskEditTest, EmptyDisplayFoundByClearingUnderTheUnsavedMask) {
    // How the framework finds the empty display of a control's mask: the mask with "0" for the
    // saved-literals field, Text cleared, the control's own mask again, Text read; then the
    // text put back.
    edit->SetEditMask("9999/99/99;1; ");
    edit->SetText("2024/01/05");
    const AnsiString saved = edit->Text();
    edit->SetEditMask("9999/99/99;0; ");
    edit->SetText("");
    edit->SetEditMask("9999/99/99;1; ");
    EXPECT_EQ(edit->Text(), "    /  /  ");
    edit->SetText(saved);
    EXPECT_EQ(edit->Text(), "2024/01/05");
}

TEST_F(MaskEditTest, RefusedKeysChangeNothing) {
    edit->SetEditMask("9999/99/99;1; ");
    int changes = 0;
    edit->OnChange = TNotifyEvent(nullptr, [&](TObject*) { ++changes; });
    Type(edit, "ab-");
    EXPECT_EQ(edit->Text(), "    /  /  ");
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(edit->Modified());
}

TEST_F(MaskEditTest, BackspaceAndDeleteBlankPositionsAndKeepLiterals) {
    edit->SetEditMask("9999/99/99;1; ");
    edit->SetFocus();
    Type(edit, "20240105");
    Key(edit, Qt::Key_Backspace);
    Key(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "2024/01/  ");
    Key(edit, Qt::Key_Backspace); // passes the literal by
    EXPECT_EQ(edit->Text(), "2024/0 /  ");
    Key(edit, Qt::Key_Home);
    Key(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->Text(), " 024/0 /  ");
    EXPECT_EQ(edit->SelStart(), 0);
    // The cursor is the highlighted character it stands on.
    EXPECT_EQ(edit->SelLength(), 1);
    Key(edit, Qt::Key_Right);
    Key(edit, Qt::Key_Right);
    Key(edit, Qt::Key_Right);
    Key(edit, Qt::Key_Right); // passes the literal by
    EXPECT_EQ(edit->SelStart(), 5);
    Type(edit, "9");
    EXPECT_EQ(edit->Text(), " 024/9 /  ");
}

TEST_F(MaskEditTest, TypingOverASelectionStartsAtItsBeginning) {
    edit->SetEditMask("9999/99/99;1; ");
    edit->SetText("2024/01/05");
    edit->SelectAll();
    Type(edit, "1");
    EXPECT_EQ(edit->Text(), "1   /  /  ");
}

TEST_F(MaskEditTest, PasteAndCutGoThroughTheMask) {
    edit->SetEditMask("9999/99/99;0; ");
    QApplication::clipboard()->setText("20x24-0105");
    Key(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "20240105");
    EXPECT_EQ(edit->EditText(), "2024/01/05");
    edit->SetSelStart(5);
    edit->SetSelLength(2);
    Key(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "01");
    EXPECT_EQ(edit->EditText(), "2024/  /05");
    // Qt's own editing of the widget cannot bypass the mask.
    static_cast<QLineEdit*>(edit->Widget())->insert("zz");
    EXPECT_EQ(edit->EditText(), "2024/  /05");
}

TEST_F(MaskEditTest, EscapeRestoresTheTextOfTheEntry) {
    edit->SetEditMask("9999/99;1; ");
    edit->SetText("2023/12");
    edit->SetFocus();
    ASSERT_EQ(form->ActiveControl(), edit);
    Key(edit, Qt::Key_Home);
    Type(edit, "1999");
    EXPECT_EQ(edit->Text(), "1999/12");
    Key(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), "2023/12");
    EXPECT_FALSE(edit->Modified());
}

TEST_F(MaskEditTest, LeavingAnIncompleteRequiredFieldRaisesAndKeepsTheFocus) {
    edit->SetEditMask("0000/00/00;1; ");
    int exits = 0;
    edit->OnExit = TNotifyEvent(nullptr, [&](TObject*) { ++exits; });
    edit->SetFocus();
    Type(edit, "2024");
    other->SetFocus();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Invalid input value. Use escape key to abandon changes");
    EXPECT_EQ(Application->LastExceptionClass(), "EDBEditError");
    EXPECT_EQ(form->ActiveControl(), edit);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(edit->SelStart(), 5); // the first unfilled required position
    // Completed, it lets the focus go.
    Type(edit, "0105");
    other->SetFocus();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(form->ActiveControl(), other);
    EXPECT_EQ(exits, 1);
}

TEST_F(MaskEditTest, AnUntouchedEmptyFieldIsNotValidated) {
    edit->SetEditMask("0000/00/00;1; ");
    edit->SetFocus();
    other->SetFocus();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(form->ActiveControl(), other);
}

TEST_F(MaskEditTest, DoubleByteCharactersTakeTwoPositions) {
    edit->SetEditMask("CCCC;1;_");
    edit->SetFocus();
    Compose(edit, "中");
    Type(edit, "a");
    EXPECT_EQ(edit->Text(), Gb("中") + "a_");
    EXPECT_EQ(Shown(), QString::fromUtf8("中a_"));
    EXPECT_EQ(edit->SelStart(), 3);
    // A double-byte character does not fit the one position that is left.
    Compose(edit, "文");
    EXPECT_EQ(edit->Text(), Gb("中") + "a_");
}

TEST_F(MaskEditTest, ChangingTheMaskKeepsTheData) {
    edit->SetEditMask("9999/99/99;1; ");
    edit->SetText("2024/01/05");
    edit->SetEditMask("99/99/9999;1; ");
    EXPECT_EQ(edit->Text(), "20/24/0105");
    edit->SetEditMask("");
    EXPECT_EQ(edit->Text(), "20240105");
    EXPECT_FALSE(edit->IsMasked());
    EXPECT_EQ(edit->MaxLength(), 0);
    edit->SetEditMask("9999/99;1; ");
    EXPECT_EQ(edit->MaxLength(), 7);
}

TEST_F(MaskEditTest, FormResourceAppliesMaskAndTextInLoaded) {
    RegisterParentComponentProc([](TComponent* component, TComponent* container) {
        component->SetParentComponent(container);
    });
    auto* loaded = New<TForm>(nullptr);
    TFormResourceReader reader(loaded);
    int changes = 0;
    // Text comes first in the resource: it waits for the mask.
    reader.Read(ParseFormResource("object frmTest: TForm\n"
                                  "  object edDate: TMaskEdit\n"
                                  "    Text = '20240105'\n"
                                  "    EditMask = '9999/99/99;1; '\n"
                                  "  end\n"
                                  "end\n",
                                  "frmTest.qfm"));
    auto* date = static_cast<TMaskEdit*>(loaded->FindComponent("edDate"));
    ASSERT_NE(date, nullptr);
    date->OnChange = TNotifyEvent(nullptr, [&](TObject*) { ++changes; });
    EXPECT_EQ(date->Text(), "20240105");
    reader.Finish();
    EXPECT_EQ(date->Text(), "2024/01/05");
    EXPECT_EQ(date->EditMask(), "9999/99/99;1; ");
    EXPECT_EQ(changes, 0);
    delete loaded;
}

} // namespace
} // namespace qmx::test
