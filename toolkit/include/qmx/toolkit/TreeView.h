#pragma once
// TTreeView: the tree view with its published properties (see TCustomTreeView).
#include "qmx/toolkit/CustomTreeView.h"

namespace qmx {

class TTreeView : public TCustomTreeView {
    QMX_CLASS(TTreeView, TCustomTreeView)

public:
    explicit TTreeView(TComponent* owner) : TCustomTreeView(owner) {}
};

} // namespace qmx
