#pragma once
// Private: the widget of a list view: a sunken frame holding the report view and the icon view,
// one shown at a time; tells the list view when its size changes.
#include <QFrame>

#include <functional>

class QStackedLayout;

namespace qmx::detail {

class ListViewFrame : public QFrame {
public:
    ListViewFrame();
    QStackedLayout* Stack() const { return stack_; }
    std::function<void()> Resized;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QStackedLayout* stack_;
};

} // namespace qmx::detail
