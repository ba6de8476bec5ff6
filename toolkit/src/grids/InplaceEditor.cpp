/*
 * Provides an in-cell editor: a frameless line edit on the left, with an optional "..." button and
 * a drop-arrow button on the right edge, plus a list pop-up for a pick list. Configure sets which
 * buttons show, what the pop-up lists and the font. Layout then places the parts again on every
 * resize. Typing and picks reach the owner through the TextEdited callback, and clicks on the
 * "..." button through ButtonClicked. The drop button toggles the pop-up.
 */
#include "grids/InplaceEditor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include <algorithm>

namespace qmx::detail {

InplaceEditor::InplaceEditor(QWidget* parent) : QWidget(parent) {
    line_ = new QLineEdit(this);
    line_->setFrame(false);
    button_ = new QToolButton(this);
    button_->setText(QStringLiteral("..."));
    button_->setFocusPolicy(Qt::NoFocus);
    button_->hide();
    drop_ = new QToolButton(this);
    drop_->setArrowType(Qt::DownArrow);
    drop_->setFocusPolicy(Qt::NoFocus);
    drop_->hide();
    // A pop-up window, but a child of the editor, so that its keys still belong to the grid.
    popup_ = new QListWidget(this);
    popup_->setWindowFlags(Qt::Popup);
    popup_->hide();
    // Focusing the editor focuses the line edit.
    setFocusProxy(line_);

    QObject::connect(line_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (TextEdited) TextEdited(text);
    });
    QObject::connect(button_, &QToolButton::clicked, this, [this] {
        if (ButtonClicked) ButtonClicked();
    });
    QObject::connect(drop_, &QToolButton::clicked, this, [this] {
        if (PickListOpen()) ClosePickList();
        else OpenPickList();
    });
    QObject::connect(popup_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Pick(item->text()); });
    QObject::connect(popup_, &QListWidget::activated, this, [this](const QModelIndex& index) {
        Pick(index.data().toString());
    });
}

InplaceEditor::~InplaceEditor() {
    // Cleared before the QWidget base destroys the children, so a signal raised then finds no
    // callback.
    TextEdited = nullptr;
    ButtonClicked = nullptr;
}

void InplaceEditor::Configure(bool editButton, const QStringList& pickList, Qt::Alignment alignment, const QFont& font) {
    hasButton_ = editButton;
    items_ = pickList;
    // Closed before the items are replaced, so an open pop-up never shows the old list.
    ClosePickList();
    popup_->clear();
    popup_->addItems(items_);
    line_->setAlignment(alignment | Qt::AlignVCenter);
    setFont(font);
    line_->setFont(font);
    button_->setVisible(hasButton_);
    drop_->setVisible(HasPickList());
    Layout();
}

void InplaceEditor::SetText(const QString& text) {
    line_->setText(text);
}

QString InplaceEditor::Text() const { return line_->text(); }

bool InplaceEditor::PickListOpen() const { return popup_->isVisible(); }

void InplaceEditor::OpenPickList() {
    if (!HasPickList() || PickListOpen()) return;
    // indexOf gives -1 when the text is not in the list, so the first item is selected then.
    const int row = static_cast<int>(items_.indexOf(line_->text()));
    popup_->setCurrentRow(std::max(0, row));
    const int rows = std::min<int>(8, static_cast<int>(items_.size()));
    // At most 8 rows tall: with 20 items, a row hint of 16 and a frame of 1, the height is 8*16+2
    // = 130. The max(…,1) keeps an empty hint from giving zero height.
    const int height = rows * std::max(popup_->sizeHintForRow(0), 1) + 2 * popup_->frameWidth();
    // A Qt::Popup is a top-level window, so it is placed in global coordinates just below the
    // editor and made at least 60 pixels wide.
    popup_->setGeometry(QRect(mapToGlobal(QPoint(0, this->height())), QSize(std::max(width(), 60), height)));
    popup_->show();
    // Focus moves to the list so that arrow keys move through the items.
    popup_->setFocus();
}

void InplaceEditor::ClosePickList() {
    if (!popup_->isVisible()) return;
    popup_->hide();
    // The line edit takes focus back only while the editor is still shown.
    if (isVisible()) line_->setFocus();
}

void InplaceEditor::Pick(const QString& text) {
    ClosePickList();
    line_->setText(text);
    line_->selectAll();
    // A pick is reported the same way as typed text.
    if (TextEdited) TextEdited(text);
}

void InplaceEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void InplaceEditor::Layout() {
    const int h = height();
    // Buttons are square up to 18 pixels. At 100x20 with both buttons, "..." sits at x=82, the
    // arrow at x=64, and the line edit is 64 wide.
    const int buttonWidth = std::min(h, 18);
    int right = width();
    if (hasButton_) {
        right -= buttonWidth;
        button_->setGeometry(right, 0, buttonWidth, h);
    }
    if (HasPickList()) {
        right -= buttonWidth;
        drop_->setGeometry(right, 0, buttonWidth, h);
    }
    // Clamped so that a very narrow editor never gives the line edit a negative width.
    line_->setGeometry(0, 0, std::max(0, right), h);
}

} // namespace qmx::detail
