// The memo: Lines and the widget's text are one text; the caret's line and byte column; the
// length limit counting line breaks as CRLF; Return left to the form without WantReturns.
#include <QPlainTextEdit>

#include "ControlFixture.h"
#include "qmx/toolkit/Button.h"
#include "qmx/toolkit/Memo.h"
#include "qmx/toolkit/StringList.h"

namespace qmx::test {
namespace {

class MemoTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        memo = Make<TMemo>("meNote");
    }
    QPlainTextEdit* Editor() const { return static_cast<QPlainTextEdit*>(memo->Widget()); }
    TMemo* memo = nullptr;
};

TEST_F(MemoTest, LinesAndWidgetStayInStep) {
    int changes = 0;
    memo->OnChange = TNotifyEvent(nullptr, [&](TObject*) { ++changes; });
    // Lines added to an empty memo end with a line break, as in the original.
    memo->Lines()->Add(Gb("第一行"));
    memo->Lines()->Add("two");
    EXPECT_EQ(Editor()->toPlainText(), QString::fromUtf8("第一行\ntwo\n"));
    EXPECT_EQ(memo->Text(), Gb("第一行") + "\r\ntwo\r\n");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(changes, 2);
    memo->Lines()->Insert(1, "middle");
    memo->Lines()->Delete(0);
    memo->Lines()->SetStrings(1, "2");
    EXPECT_EQ(Editor()->toPlainText(), "middle\n2\n");
    // What the user types shows in the lines.
    Editor()->moveCursor(QTextCursor::End);
    Type(memo, "3");
    Key(memo, Qt::Key_Return);
    Type(memo, "4");
    ASSERT_EQ(memo->Lines()->Count(), 4);
    EXPECT_EQ(memo->Lines()->Get(2), "3");
    EXPECT_EQ(memo->Lines()->Text(), "middle\r\n2\r\n3\r\n4\r\n");
    // Without a final break, a line added goes after a break and the last line deleted
    // leaves the break before it.
    memo->SetText("x");
    memo->Lines()->Add("y");
    EXPECT_EQ(memo->Text(), "x\r\ny");
    memo->Lines()->Delete(1);
    EXPECT_EQ(memo->Text(), "x\r\n");
}

TEST_F(MemoTest, UpdatesAreShownOnceAtTheEnd) {
    int changes = 0;
    memo->OnChange = TNotifyEvent(nullptr, [&](TObject*) { ++changes; });
    memo->Lines()->BeginUpdate();
    for (int i = 0; i < 5; ++i) memo->Lines()->Add(std::to_string(i));
    EXPECT_EQ(Editor()->toPlainText(), "");
    memo->Lines()->EndUpdate();
    EXPECT_EQ(Editor()->toPlainText(), "0\n1\n2\n3\n4\n");
    EXPECT_EQ(changes, 1);
    TStringList other;
    other.SetText("a\r\nb\r\n");
    memo->SetLines(&other);
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(Editor()->toPlainText(), "a\nb\n");
}

TEST_F(MemoTest, CaretPositionIsLineAndByteColumn) {
    memo->SetText(Gb("中文ab") + "\r\n" + Gb("第二"));
    memo->SetCaretPos({4, 0});
    EXPECT_EQ(Editor()->textCursor().position(), 2);
    memo->SetCaretPos({2, 1});
    EXPECT_EQ(memo->CaretPos(), (TPoint{2, 1}));
    EXPECT_EQ(memo->SelStart(), 10); // 6 bytes, CRLF, then 2 bytes
    Type(memo, "x");
    EXPECT_EQ(memo->Lines()->Get(1), Gb("第") + "x" + Gb("二"));
}

TEST_F(MemoTest, MaxLengthCountsLineBreaksAsTwoBytes) {
    memo->SetMaxLength(5);
    Type(memo, "ab");
    Key(memo, Qt::Key_Return);
    Type(memo, "cd");
    EXPECT_EQ(memo->Text(), "ab\r\nc");
    Compose(memo, "中");
    EXPECT_EQ(memo->Text(), "ab\r\nc");
}

TEST_F(MemoTest, WithoutWantReturnsReturnGoesToTheDefaultButton) {
    auto* ok = Make<TButton>("btnOk");
    ok->SetDefault(true);
    int clicks = 0;
    ok->OnClick = TNotifyEvent(nullptr, [&](TObject*) { ++clicks; });
    memo->SetFocus();
    Type(memo, "a");
    Key(memo, Qt::Key_Return);
    EXPECT_EQ(memo->Text(), "a\r\n");
    EXPECT_EQ(clicks, 0);
    memo->SetWantReturns(false);
    Key(memo, Qt::Key_Return);
    EXPECT_EQ(memo->Text(), "a\r\n");
    EXPECT_EQ(clicks, 1);
}

TEST_F(MemoTest, WrapAndScrollBars) {
    EXPECT_EQ(Editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    memo->SetWordWrap(false);
    memo->SetScrollBars(ssBoth);
    EXPECT_EQ(Editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(Editor()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Editor()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

} // namespace
} // namespace qmx::test
