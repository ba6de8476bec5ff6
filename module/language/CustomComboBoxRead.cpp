#include "language/CustomComboBoxRead.h"

#include "qmx/toolkit/CustomComboBox.h"

namespace qmx {

void TCustomComboBoxRead::LoadAll() {
    auto* comboBox = dynamic_cast<TCustomComboBox*>(GetComponent());
    if (!comboBox) return TComponentRead::LoadAll();
    const int selected = comboBox->ItemIndex();
    TComponentRead::LoadAll();
    // An index the list no longer has selects nothing.
    comboBox->SetItemIndex(selected);
}

} // namespace qmx
