/*
 * Chooses the reader by the component's runtime type. TwwDBComboBox is tested before
 * TCustomComboBox, so it gets its own reader; every other component gets TComponentRead with the
 * same element and code page.
 */
#include "language/ReaderFactory.h"

#include "language/CustomComboBoxRead.h"
#include "language/WwDBCustomComboBoxRead.h"
#include "qmx/toolkit/WwDBComboBox.h"

namespace qmx {

std::shared_ptr<ILangRead> TReaderFactory::CreateReader(TComponent* component, const platform::XmlNode& element,
                                                        CodePage codePage) {
    if (dynamic_cast<TwwDBComboBox*>(component))
        return std::make_shared<TwwDBCustomComboBoxRead>(component, element, codePage);
    if (dynamic_cast<TCustomComboBox*>(component))
        return std::make_shared<TCustomComboBoxRead>(component, element, codePage);
    return std::make_shared<TComponentRead>(component, element, codePage);
}

} // namespace qmx
