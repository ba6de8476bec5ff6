#pragma once
// TCustomComboBoxRead: a language-file element on a combo box. Replacing the lines of its Items
// drops the selection, so the selected item is put back after the element is applied.
#include "language/ComponentRead.h"

namespace qmx {

class TCustomComboBoxRead : public TComponentRead {
public:
    using TComponentRead::TComponentRead;
    void LoadAll() override;
};

} // namespace qmx
