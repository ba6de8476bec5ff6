// The single-line edit: texts as bytes, the length limit in bytes of the code page, letter case,
// positions in bytes, change notification.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "ControlFixture.h"
#include "qmx/toolkit/Edit.h"

namespace qmx::test {
namespace {

class EditTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        edit = Make<TEdit>("edName");
    }
    QLineEdit* Line() const { return static_cast<QLineEdit*>(edit->Widget()); }
    TEdit* edit = nullptr;
};

TEST_F(EditTest, MaxLengthCountsGb2312Bytes) {
    edit->SetMaxLength(6);
    Type(edit, "ab");
    // Four more bytes fit: two Chinese characters of the three composed.
    Compose(edit, "中文字");
    EXPECT_EQ(edit->Text(), "ab" + Gb("中文"));
    EXPECT_EQ(Line()->text(), QString::fromUtf8("ab中文"));
    Type(edit, "c");
    EXPECT_EQ(edit->Text(), "ab" + Gb("中文"));
    // Deleting makes room again; a character that would split the limit does not go in.
    Key(edit, Qt::Key_Backspace);
    Type(edit, "x");
    Compose(edit, "字");
    EXPECT_EQ(edit->Text(), "ab" + Gb("中") + "x");
}

TEST_F(EditTest, PastedTextIsCutAtACharacterBoundary) {
    edit->SetMaxLength(5);
    QApplication::clipboard()->setText(QString::fromUtf8("一二三"));
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->Text(), Gb("一二"));
}

TEST_F(EditTest, TheProgramMaySetLongerTexts) {
    edit->SetMaxLength(3);
    edit->SetText("abcdef");
    EXPECT_EQ(edit->Text(), "abcdef");
    Key(edit, Qt::Key_End);
    Key(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "abcde");
}

TEST_F(EditTest, BytesTheDisplayCannotShowSurviveUntilEdited) {
    // BIG5 bytes in a GB2312 edit: shown as other characters, kept as they are.
    const AnsiString big5 = Utf8ToAnsi("條件", CP_BIG5);
    edit->SetText(big5);
    EXPECT_EQ(edit->Text(), big5);
    edit->Font()->SetCharset(CHINESEBIG5_CHARSET);
    EXPECT_EQ(Line()->text(), QString::fromUtf8("條件"));
    EXPECT_EQ(edit->Text(), big5);
}

TEST_F(EditTest, CharCaseFoldsTypedAndSetTexts) {
    edit->SetText("Ab");
    edit->SetCharCase(ecUpperCase);
    EXPECT_EQ(edit->Text(), "AB");
    Type(edit, "cd");
    EXPECT_EQ(edit->Text(), "ABCD");
    // Trail bytes of double-byte characters are never folded (this one's is 'a').
    const AnsiString mixed = Gb("癮") + "x";
    ASSERT_EQ(mixed[1], 'a');
    edit->SetText(mixed);
    EXPECT_EQ(edit->Text(), Gb("癮") + "X");
    edit->SetCharCase(ecLowerCase);
    EXPECT_EQ(edit->Text(), Gb("癮") + "x");
}

TEST_F(EditTest, SelectionCountsBytes) {
    edit->SetText(Gb("中文") + "ab");
    edit->SetSelStart(2);
    edit->SetSelLength(3);
    EXPECT_EQ(edit->SelText(), Gb("文") + "a");
    EXPECT_EQ(Line()->selectedText(), QString::fromUtf8("文a"));
    edit->SetSelText("-");
    EXPECT_EQ(edit->Text(), Gb("中") + "-b");
    EXPECT_EQ(edit->SelStart(), 3);
    EXPECT_TRUE(edit->Modified());
}

TEST_F(EditTest, OnChangeAndModified) {
    std::vector<AnsiString> seen;
    edit->OnChange = TNotifyEvent(nullptr, [&](TObject* sender) { seen.push_back(static_cast<TEdit*>(sender)->Text()); });
    edit->SetText("x");
    EXPECT_FALSE(edit->Modified());
    Type(edit, "y");
    EXPECT_TRUE(edit->Modified());
    edit->SetText("xy"); // the text shown already: no change
    edit->SetText("z");
    EXPECT_EQ(seen, (std::vector<AnsiString>{"x", "xy", "z"}));
    EXPECT_FALSE(edit->Modified());
}

TEST_F(EditTest, ReadOnlyAndPasswordChar) {
    edit->SetReadOnly(true);
    Type(edit, "abc");
    EXPECT_EQ(edit->Text(), "");
    edit->SetReadOnly(false);
    edit->SetPasswordChar('*');
    Type(edit, "pw");
    EXPECT_EQ(edit->Text(), "pw");
    EXPECT_EQ(Line()->echoMode(), QLineEdit::Password);
}

TEST_F(EditTest, AHandlersErrorGoesToTheApplication) {
    edit->OnChange = TNotifyEvent(nullptr, [](TObject*) { throw Exception("bad change"); });
    Type(edit, "a");
    EXPECT_EQ(edit->Text(), "a");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "bad change");
}

} // namespace
} // namespace qmx::test
