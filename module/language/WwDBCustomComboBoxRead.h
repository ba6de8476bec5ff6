#pragma once
// TwwDBCustomComboBoxRead: a language-file element on the data-aware combo box, which keeps its
// selected item like any combo box (its items may be "display<TAB>value" pairs; the selection
// is kept by position, so a translated display part keeps its value).
#include "language/ComponentRead.h"

namespace qmx {

class TwwDBCustomComboBoxRead : public TComponentRead {
public:
    using TComponentRead::TComponentRead;
    void LoadAll() override;
};

} // namespace qmx
