#pragma once
// TListView: the list view with its published properties (see TCustomListView).
#include "qmx/toolkit/CustomListView.h"

namespace qmx {

class TListView : public TCustomListView {
    QMX_CLASS(TListView, TCustomListView)

public:
    explicit TListView(TComponent* owner) : TCustomListView(owner) {}
};

} // namespace qmx
