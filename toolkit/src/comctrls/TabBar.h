#pragma once
// Private: the Qt tab bar of TCustomTabControl. The control stays the owner of the tab state: a press on a tab is handed to it (it may refuse the change), the
// bar never changes its current tab on its own (keys and the wheel are left to the control), and
// owner-drawn tabs are painted through the control.
#include <QTabBar>

#include <functional>

namespace qmx::detail {

class TabBar : public QTabBar {
public:
    explicit TabBar(QWidget* parent) : QTabBar(parent) {}

    std::function<void(int)> TabPressed;
    std::function<bool()> OwnerDrawn;
    std::function<void(QPainter&, int, const QRect&, bool)> PaintTab;
    std::function<QSize(int, QSize)> AdjustTabSize;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

} // namespace qmx::detail
