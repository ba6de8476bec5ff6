#pragma once
// Private: the csSimple combo box: an edit with the list always shown below it.
#include <QWidget>

class QLineEdit;
class QListView;

namespace qmx::detail {

class SimpleComboWidget : public QWidget {
public:
    explicit SimpleComboWidget(QWidget* parent);

    QLineEdit* Edit() const { return edit_; }
    QListView* List() const { return list_; }
    // Height of the edit part.
    void SetEditHeight(int height);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place();

    QLineEdit* edit_;
    QListView* list_;
    int editHeight_ = 21;
};

} // namespace qmx::detail
