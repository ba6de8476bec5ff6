#pragma once
// Finding elements of a language file by name: the first element of a name anywhere in the
// document, in document order, the root element included (what "//name" selects first). The
// search walks the tree without recursion, so a deeply nested file cannot exhaust the stack.
#include <string_view>
#include <unordered_map>

#include "qmx/platform/XmlDom.h"

namespace qmx {

// The first element named name (compared exactly, as XML names are), or the null node.
platform::XmlNode FindFirstElement(const platform::XmlDocument& document, std::string_view name,
                                   CodePage codePage);

// Every element name of the document with its first element, for repeated lookups.
class TFirstElementIndex {
public:
    TFirstElementIndex(const platform::XmlDocument& document, CodePage codePage);
    // The first element of that name, or the null node.
    platform::XmlNode Find(std::string_view name) const;

private:
    std::unordered_map<AnsiString, platform::XmlNode> first_;
};

} // namespace qmx
