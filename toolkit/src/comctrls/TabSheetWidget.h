#pragma once
// Private: the widget of TTabSheet; tells the sheet when it comes into view or leaves it (not for
// the window system's own show and hide, such as minimising).
#include <QWidget>

#include <functional>

namespace qmx::detail {

class TabSheetWidget : public QWidget {
public:
    std::function<void(bool shown)> ShownChanged;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

} // namespace qmx::detail
