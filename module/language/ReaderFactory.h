#pragma once
// TReaderFactory: the reader for a component: combo boxes keep their selection while their
// items are replaced (the data-aware one and any other), every other component gets the plain
// TComponentRead.
#include <memory>

#include "language/LangRead.h"

namespace qmx {

class TReaderFactory {
public:
    static std::shared_ptr<ILangRead> CreateReader(TComponent* component, const platform::XmlNode& element,
                                                   CodePage codePage = SystemAnsiCodePage());
};

} // namespace qmx
