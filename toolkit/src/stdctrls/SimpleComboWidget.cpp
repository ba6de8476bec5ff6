/*
 * Lays out an edit on top and a list that fills the rest of the widget. Place runs again on each
 * resize and on each change of the edit height.
 */
#include "stdctrls/SimpleComboWidget.h"

#include <QLineEdit>
#include <QListView>

#include <algorithm>

namespace qmx::detail {

SimpleComboWidget::SimpleComboWidget(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), list_(new QListView(this)) {
    // Focus given to the widget goes to the edit.
    setFocusProxy(edit_);
    edit_->setFocusPolicy(Qt::StrongFocus);
    // The list follows the edit's keys (Up, Down) rather than taking the focus.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    Place();
}

void SimpleComboWidget::SetEditHeight(int height) {
    // The edit height is kept at 1 or more.
    editHeight_ = std::max(1, height);
    Place();
}

void SimpleComboWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place();
}

void SimpleComboWidget::Place() {
    // The edit is never taller than the widget, and the list's height never goes below 0.
    const int editHeight = std::min(editHeight_, height());
    edit_->setGeometry(0, 0, width(), editHeight);
    list_->setGeometry(0, editHeight, width(), std::max(0, height() - editHeight));
}

} // namespace qmx::detail
