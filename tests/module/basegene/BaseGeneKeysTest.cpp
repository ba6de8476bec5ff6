// Keys of the base form, typed into its controls: Enter moving on (edits, memos, page ends),
// page keys, Esc, F2 and the lookup request; page changes refused by a field's check.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "GeneFixture.h"
#include "controls/ExtPageControl.h"
#include "qmx/toolkit/Edit.h"
#include "qmx/toolkit/MaskEdit.h"
#include "qmx/toolkit/Memo.h"
#include "qmx/toolkit/Messages.h"
#include "qmx/toolkit/TabSheet.h"

namespace qmx::test {
namespace {

// Sends a single key press, with no release, straight to the control's widget and waits for it to
// be handled; text carries the character for keys such as Enter and Esc.
void Type(TWinControl* control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(control->Widget(), &press);
}

class Keys : public GeneFixture {
protected:
    // The controls are added before Show. pgOptionChange is called by hand after page 0 is
    // selected, so the form focuses the first control of that page just as on a real page change.
    void SetUp() override {
        GeneFixture::SetUp();
        NewForm("frmKlnb07", "/m/KLNB07C.so", false);
        // Two edits and a memo on the first page, as a program form adds them.
        edFirst = AddControl<TEdit>("edFirst", 0);
        edSecond = AddControl<TEdit>("edSecond", 1);
        meNotes = AddControl<TMemo>("meNotes", 2);
        form_->Show();
        form_->pgOption->SetActivePageIndex(0);
        form_->pgOptionChange(form_->pgOption);
    }
    template <class T>
    T* AddControl(const char* name, int tabOrder) {
        auto* control = New<T>(form_);
        control->SetName(name);
        control->SetParent(form_->tsOption1);
        control->SetTabOrder(tabOrder);
        return control;
    }
    TEdit* edFirst = nullptr;
    TEdit* edSecond = nullptr;
    TMemo* meNotes = nullptr;
};

// Once edFirst is disabled, rerunning the page change skips it and focuses edSecond, the next
// control in tab order.
TEST_F(Keys, ShowingFocusesTheFirstControlOfTheFirstPage) {
    EXPECT_EQ(form_->ActiveControl(), edFirst);
    edFirst->SetEnabled(false);
    form_->pgOptionChange(form_->pgOption);
    EXPECT_EQ(form_->ActiveControl(), edSecond);
}

// Edits pass focus on along the tab order. In the memo the first two Enters add lines, taking the
// caret's line from 0 to 1 to 2, and the third moves focus out.
TEST_F(Keys, EnterMovesOnFromEditsAndMakesNewLinesInAMemosFirstLines) {
    Type(edFirst, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(form_->ActiveControl(), edSecond);
    Type(edSecond, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(form_->ActiveControl(), meNotes);
    Type(meNotes, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(form_->ActiveControl(), meNotes);
    EXPECT_EQ(meNotes->CaretPos().Y, 1);
    Type(meNotes, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(meNotes->CaretPos().Y, 2);
    // From the third line on Enter leaves the memo.
    Type(meNotes, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_NE(form_->ActiveControl(), meNotes);
}

// A control listed in PageEndControls turns Enter into a move to the next page, which focuses
// edPrintDate there. On the last page the same key leaves page and focus unchanged.
TEST_F(Keys, EnterOnAPageEndMovesToTheNextPageAndStaysOnTheLast) {
    form_->PageEndControls.push_back(edFirst);
    Type(edFirst, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(form_->pgOption->ActivePage(), form_->tsOption2);
    EXPECT_EQ(form_->ActiveControl(), form_->edPrintDate);
    // The system page was arranged on its first showing.
    EXPECT_TRUE(form_->SystemPageReady);
    // A Left of 60 shows that the system page was laid out when it was first shown.
    EXPECT_EQ(form_->edPrintDate->Left(), 60);
    form_->PageEndControls.push_back(form_->edPrintDate);
    Type(form_->edPrintDate, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(form_->pgOption->ActivePage(), form_->tsOption2);
    EXPECT_EQ(form_->ActiveControl(), form_->edPrintDate);
    // A control that goes leaves the list.
    delete edFirst;
    EXPECT_EQ(form_->PageEndControls, std::vector<TWinControl*>{form_->edPrintDate});
}

// With two pages, Ctrl+Tab and Ctrl+PageDown go forward and Ctrl+PageUp and Ctrl+Shift+Backtab go
// back. Each wraps: forward from the second page lands on the first, and back from the first lands
// on the second.
TEST_F(Keys, CtrlTabAndCtrlPageKeysTurnThePagesAndWrap) {
    Type(edFirst, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form_->pgOption->ActivePage(), form_->tsOption2);
    Type(form_->edPrintDate, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form_->pgOption->ActivePage(), form_->tsOption1);
    Type(edFirst, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(form_->pgOption->ActivePage(), form_->tsOption2);
    Type(form_->edPrintDate, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(form_->pgOption->ActivePage(), form_->tsOption1);
    Type(edFirst, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form_->pgOption->ActivePage(), form_->tsOption2);
}

// F2 is recorded with the focused control. The WM_USER + 10 message carries the control in lParam
// and is recorded as a second lookup naming edFirst.
TEST_F(Keys, F2AndTheLookupRequestReachTheForm) {
    edSecond->SetFocus();
    Type(edSecond, Qt::Key_F2);
    form_->Perform(WM_USER + 10, 0, reinterpret_cast<LPARAM>(edFirst));
    ASSERT_EQ(form_->lookups.size(), 2u);
    EXPECT_EQ(form_->lookups[0], std::make_pair(Word(VK_F2), static_cast<TWinControl*>(edSecond)));
    EXPECT_EQ(form_->lookups[1].second, edFirst);
}

// Esc releases the form; this is checked only after pending messages have been processed.
TEST_F(Keys, EscClosesAndFreesTheForm) {
    Type(edFirst, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    Application->ProcessMessages();
    EXPECT_FALSE(Alive());
}

// The test executable stands as the module file, so a real file exists to report. Ctrl+Alt+V shows
// its name and size; adding Shift shows no further dialog.
TEST_F(Keys, CtrlAltVShowsTheModuleFilesProperties) {
    form_->ModuleFile = QCoreApplication::applicationFilePath().toStdString();
    Type(edFirst, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_NE(dialogs_[0].Text.find("module_basegene_test"), std::string::npos) << dialogs_[0].Text;
    EXPECT_NE(dialogs_[0].Text.find("Size: "), std::string::npos);
    Type(edFirst, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs_.size(), 1u);
}

// pgOptionChanging makes the focused edit run its exit check. Setting CheckFailed refuses the
// change and PageChanging is cleared afterwards. Meanwhile the warning is only recorded, and the
// error is shown with the fall-back text, since no host supplies message texts.
TEST_F(Keys, AFailedFieldCheckKeepsThePageAndOnlyErrorsAreShownMeanwhile) {
    int exits = 0;
    edFirst->OnExit = TNotifyEvent(nullptr, [&](TObject*) {
        ++exits;
        form_->ShowMessageCode("W;000014");
        form_->ShowMessageCode("E;000005");
        form_->CheckFailed = true;
    });
    bool allow = true;
    form_->pgOptionChanging(form_->pgOption, allow);
    EXPECT_FALSE(allow);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(form_->PageChanging);
    // The warning is recorded, not shown; the error is shown.
    EXPECT_EQ(form_->MsgCodes, "W;000014; E;000005; ");
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"Can not Get Message\rType= E, ID= 000005 "});

    edFirst->OnExit = nullptr;
    // allow starts false here, so the true result shows that the handler itself sets it once the
    // check passes.
    allow = false;
    form_->pgOptionChanging(form_->pgOption, allow);
    EXPECT_TRUE(allow);
}

} // namespace
} // namespace qmx::test
