#pragma once
// Private: the widget of TCustomTabControl: holds the tab bar and paints the frame of the display
// area.
#include <QWidget>

namespace qmx::detail {

class TabControlWidget : public QWidget {
public:
    QRect Frame; // the frame around the display area; empty: none

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qmx::detail
