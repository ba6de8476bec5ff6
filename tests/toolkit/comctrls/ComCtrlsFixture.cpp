/*
 * Gives each common-control test a 500 x 400 form named frmTest, with a GB2312 font charset, after
 * clearing the application's last exception. TearDown drops the modal handler, frees the form,
 * then processes pending messages. Key sends to the active pop-up's focus widget, else the pop-up
 * itself, else the application's focus widget.
 */
#include "ComCtrlsFixture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace qmx::test {

void ComCtrlsFixture::SetUp() {
    Application->ClearLastException();
    form = New<TForm>(nullptr);
    form->SetName("frmTest");
    form->Font()->SetCharset(GB2312_CHARSET);
    form->SetBounds(10, 10, 500, 400);
}

void ComCtrlsFixture::TearDown() {
    Application->SetModalHandler(nullptr);
    delete form;
    Application->ProcessMessages();
}

void ComCtrlsFixture::ShowForm() {
    form->Show();
    form->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
}

void ComCtrlsFixture::Key(int qtKey, Qt::KeyboardModifiers modifiers) {
    // An open pop-up (a pick list) has the keys, as the window system gives them to it.
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* target = popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey), modifiers);
}

} // namespace qmx::test
