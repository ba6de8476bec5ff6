#pragma once
// TListBox: the list box with its properties published.
#include "qmx/toolkit/CustomListBox.h"

namespace qmx {

class TListBox : public TCustomListBox {
    QMX_CLASS(TListBox, TCustomListBox)

public:
    explicit TListBox(TComponent* owner) : TCustomListBox(owner) {}
};

} // namespace qmx
