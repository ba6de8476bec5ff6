#pragma once
// Private: the report-style view of a list view (a tree view without branches); asks the list
// view before an editor opens and tells it when its viewport's size changes.
#include <QTreeView>

#include <functional>

namespace qmx::detail {

class ListReportView : public QTreeView {
public:
    explicit ListReportView(QWidget* parent) : QTreeView(parent) {}

    std::function<bool(int row)> CanEdit;
    // The viewport's size changed (AutoSize columns follow it).
    std::function<void()> Resized;

    bool Editing() const { return state() == EditingState; }
    // Opens the editor as F2 would, asking CanEdit first.
    bool StartEdit(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace qmx::detail
