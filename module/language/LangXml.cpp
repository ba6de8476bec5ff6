/*
 * Finds elements by name with an explicit stack. FindFirstElement stops at the first match, while
 * TFirstElementIndex visits every element once and keeps the first of each name.
 */
#include "language/LangXml.h"

#include <functional>
#include <vector>

namespace qmx {
namespace {

using platform::XmlNode;
using platform::XmlNodeType;

// Visits the elements below and including root in document order until visit answers false.
void ForEachElement(const XmlNode& root, const std::function<bool(const XmlNode&)>& visit) {
    if (root.IsNull()) return;
    std::vector<XmlNode> pending{root};
    while (!pending.empty()) {
        XmlNode node = std::move(pending.back());
        pending.pop_back();
        if (!visit(node)) return;
        const platform::XmlNodeList children = node.ChildNodes();
        // Children are pushed last to first so the first child is popped next. This gives document
        // order: the root, then its first child's whole subtree, then the second child.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (child->NodeType() == XmlNodeType::Element) pending.push_back(*child);
    }
}

} // namespace

XmlNode FindFirstElement(const platform::XmlDocument& document, std::string_view name, CodePage codePage) {
    XmlNode found;
    if (name.empty()) return found;
    ForEachElement(document.DocumentElement(), [&](const XmlNode& element) {
        if (element.NodeName(codePage) != name) return true;
        found = element;
        return false;
    });
    return found;
}

TFirstElementIndex::TFirstElementIndex(const platform::XmlDocument& document, CodePage codePage) {
    ForEachElement(document.DocumentElement(), [&](const XmlNode& element) {
        // try_emplace leaves an existing entry alone, so a later element with a name already seen
        // never replaces the first.
        first_.try_emplace(element.NodeName(codePage), element);
        return true;
    });
}

XmlNode TFirstElementIndex::Find(std::string_view name) const {
    auto found = first_.find(AnsiString(name));
    return found == first_.end() ? XmlNode() : found->second;
}

} // namespace qmx
