#pragma once
// Private: the icon, small-icon and list view of a list view; asks the list view before an
// editor opens.
#include <QListView>

#include <functional>

namespace qmx::detail {

class ListIconView : public QListView {
public:
    explicit ListIconView(QWidget* parent) : QListView(parent) {}

    std::function<bool(int row)> CanEdit;

    bool Editing() const { return state() == EditingState; }
    // Opens the editor as F2 would, asking CanEdit first.
    bool StartEdit(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
};

} // namespace qmx::detail
