#pragma once
// Private: the widget of TBevel, painting its lines in the button shadow and highlight colours.
#include <QWidget>

#include "qmx/toolkit/StdCtrlsTypes.h"

namespace qmx::detail {

class BevelWidget : public QWidget {
public:
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qmx::detail
