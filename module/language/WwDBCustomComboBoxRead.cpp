/*
 * Keeps a data-aware combo box's selection by position while the base reader applies the element.
 */
#include "language/WwDBCustomComboBoxRead.h"

#include "qmx/toolkit/WwDBComboBox.h"

namespace qmx {

void TwwDBCustomComboBoxRead::LoadAll() {
    auto* comboBox = dynamic_cast<TwwDBComboBox*>(GetComponent());
    // Any other component only gets the base load.
    if (!comboBox) return TComponentRead::LoadAll();
    const int selected = comboBox->ItemIndex();
    TComponentRead::LoadAll();
    comboBox->SetItemIndex(selected);
}

} // namespace qmx
