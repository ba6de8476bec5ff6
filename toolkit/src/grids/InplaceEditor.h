#pragma once
// Private: the in-place editor of a grid cell: a line edit, with an edit button and a drop-down
// pick list when the cell asks for them. The grid owns the text: it is told about every change
// the user makes (typing or picking from the list).
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;
class QToolButton;

namespace qmx::detail {

class InplaceEditor : public QWidget {
public:
    explicit InplaceEditor(QWidget* parent);
    ~InplaceEditor() override;

    QLineEdit* Line() const { return line_; }
    QToolButton* EditButton() const { return button_; }
    QToolButton* DropButton() const { return drop_; }
    QListWidget* PickList() const { return popup_; }

    void Configure(bool editButton, const QStringList& pickList, Qt::Alignment alignment, const QFont& font);
    bool HasEditButton() const { return hasButton_; }
    bool HasPickList() const { return !items_.isEmpty(); }
    // Sets the text without reporting it.
    void SetText(const QString& text);
    QString Text() const;
    bool PickListOpen() const;
    void OpenPickList();
    void ClosePickList();

    std::function<void(const QString&)> TextEdited;
    std::function<void()> ButtonClicked;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void Pick(const QString& text);

    QLineEdit* line_;
    QToolButton* button_;
    QToolButton* drop_;
    QListWidget* popup_;
    QStringList items_;
    bool hasButton_ = false;
};

} // namespace qmx::detail
