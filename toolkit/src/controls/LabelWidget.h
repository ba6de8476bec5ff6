#pragma once
// Private: the widget of TLabel. With a cell height set (the Chinese character sets) it lays its
// lines out itself, one cell each, so that the text shows whole in the label's original height
// although the CJK font's own line is taller; otherwise QLabel draws.
#include <QLabel>

namespace qmx::detail {

class LabelWidget : public QLabel {
public:
    // 0: QLabel's own layout.
    void SetCellHeight(int height);
    int CellHeight() const { return cellHeight_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int cellHeight_ = 0;
};

} // namespace qmx::detail
