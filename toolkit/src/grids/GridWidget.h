#pragma once
// Private: the widget of TCustomGrid: a scroll area whose viewport the grid paints. The scroll
// bars count cells, not pixels; keys and mouse input are handled by the grid control through the
// toolkit's event hook, so the widget only paints, reports scrolling and size changes, and starts
// an edit when a character reaches it.
#include <QAbstractScrollArea>

namespace qmx {
class TCustomGrid;
}

namespace qmx::detail {

class GridWidget : public QAbstractScrollArea {
public:
    explicit GridWidget(TCustomGrid* grid);
    // The grid is going away.
    void Detach() { grid_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TCustomGrid* grid_;
};

} // namespace qmx::detail
