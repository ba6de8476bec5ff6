#pragma once
// Private: a widget that leaves its painting and its hover state to the control that owns it
// (speed buttons, tool buttons, owner-drawn menu items).
#include <QWidget>

#include <functional>

class QPainter;

namespace qmx::detail {

class PaintWidget : public QWidget {
public:
    explicit PaintWidget(QWidget* parent = nullptr);

    // Called by paint events; the painter is active on the widget.
    std::function<void(QPainter&)> OnPaint;
    // True when the mouse enters, false when it leaves.
    std::function<void(bool)> OnHover;
    std::function<QSize()> OnSizeHint;
    // The left mouse button was released over the widget.
    std::function<void()> OnRelease;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace qmx::detail
