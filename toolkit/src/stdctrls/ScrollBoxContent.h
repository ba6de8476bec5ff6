#pragma once
// Private: the scrolled area of a scroll box. It watches its child widgets and tells the box
// when their geometry changes, so the scroll range follows the children.
#include <QWidget>

#include <functional>

namespace qmx::detail {

class ScrollBoxContent : public QWidget {
public:
    std::function<void()> OnChildrenChanged;

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Changed();
};

} // namespace qmx::detail
