/*
 * Applies the attributes of one XML element to a component: each attribute's name is a dotted
 * property path and its text is the value, both read in the reader's code page. ApplyAttribute
 * walks the path from the component, following plain names as object properties and "Items_n" or
 * "Columns_n" into collections, list views and tree views. It hands the last segment to Apply,
 * which writes a string-list line, an item caption, a node text or a property by path.
 * LoadAttribute (by position or name) and LoadAll both go through ApplyAttribute, and a failing
 * attribute is dropped without stopping the rest.
 */
#include "language/ComponentRead.h"

#include <charconv>
#include <optional>
#include <vector>

#include "language/LangPropPath.h"
#include "qmx/toolkit/Collection.h"
#include "qmx/toolkit/CustomListView.h"
#include "qmx/toolkit/CustomTreeView.h"
#include "qmx/toolkit/ListItem.h"
#include "qmx/toolkit/ListItems.h"
#include "qmx/toolkit/Strings.h"
#include "qmx/toolkit/TreeNode.h"
#include "qmx/toolkit/TreeNodes.h"

namespace qmx {
namespace {

using platform::XmlNode;

// Strips every byte up to and including space (control characters too) from both ends; bytes above
// 127 count as text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// A path segment: "Caption", or "Items_3" (a name, an underscore and a decimal index). A part
// after the underscore that is no decimal number counts as no index.
struct TSegment {
    std::string_view Name;
    std::optional<int> Index;
    bool HasUnderscore = false;
};

TSegment SplitSegment(std::string_view text) {
    TSegment segment;
    const auto underscore = text.find('_');
    if (underscore == std::string_view::npos) {
        segment.Name = text;
        return segment;
    }
    segment.HasUnderscore = true;
    segment.Name = text.substr(0, underscore);
    const std::string_view digits = text.substr(underscore + 1);
    int index = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, index);
    // Empty, signed, partly numeric or int-overflowing suffixes give no index: "Items_3" yields
    // Items and 3, while "Items_x", "Items_-1" and "Items_3a" yield Items with HasUnderscore set
    // and no Index.
    if (!digits.empty() && digits.front() != '-' && error == std::errc() && stop == end) segment.Index = index;
    return segment;
}

// One step of the walk through an indexed segment ("Items_n", "Columns_n"). An index beyond
// the end leaves the target as it is; null when the path leads nowhere.
TObject* FollowIndexed(TObject* target, std::string_view name, int index) {
    if (auto* collection = dynamic_cast<TCollection*>(target))
        return index < collection->Count() ? collection->Items(index) : target;
    if (auto* listView = dynamic_cast<TCustomListView*>(target)) {
        if (SameName(name, "Columns"))
            return index < listView->Columns()->Count() ? static_cast<TObject*>(listView->Column(index)) : target;
        return index < listView->Items()->Count() ? static_cast<TObject*>(listView->Items()->Item(index)) : target;
    }
    if (auto* treeView = dynamic_cast<TCustomTreeView*>(target); treeView && SameName(name, "Items"))
        return index < treeView->Items()->Count() ? static_cast<TObject*>(treeView->Items()->Item(index)) : target;
    if (dynamic_cast<TListItems*>(target)) return target;
    // Any other object ignores the index and follows the named object property, which may give
    // null and end the attribute.
    return GetClassProp(target, name);
}

void SetLine(TStrings& lines, int index, const AnsiString& value) {
    if (index > TComponentRead::MaxLineIndex) return;
    if (lines.Count() <= index) {
        lines.BeginUpdate();
        try {
            while (lines.Count() <= index) lines.Add(AnsiString());
        } catch (...) {
            lines.EndUpdate();
            throw;
        }
        lines.EndUpdate();
    }
    lines.Put(index, value);
}

void Apply(TObject* target, std::string_view name, std::optional<int> index, const AnsiString& value) {
    if (auto* lines = dynamic_cast<TStrings*>(target)) {
        if (index) SetLine(*lines, *index, value);
    } else if (auto* item = dynamic_cast<TListItem*>(target); item && SameName(name, "Caption")) {
        item->SetCaption(value);
    } else if (auto* node = dynamic_cast<TTreeNode*>(target); node && SameName(name, "Text")) {
        node->SetText(value);
    } else {
        TrySetPropByPath(target, name, value);
    }
}

} // namespace

TComponentRead::TComponentRead(TComponent* component, const XmlNode& element, CodePage codePage)
    : component_(component), element_(element), codePage_(codePage) {}

void TComponentRead::LoadAttribute(int index) {
    const platform::XmlNodeList attributes = element_.Attributes();
    // Negative and out-of-range positions are ignored.
    if (index >= 0 && index < static_cast<int>(attributes.size())) ApplyAttribute(attributes[index]);
}

void TComponentRead::LoadAttribute(std::string_view name) {
    // The first attribute whose name matches exactly is applied; later duplicates are not.
    for (const XmlNode& attribute : element_.Attributes())
        if (attribute.NodeName(codePage_) == name) return ApplyAttribute(attribute);
}

void TComponentRead::LoadAll() {
    for (const XmlNode& attribute : element_.Attributes()) ApplyAttribute(attribute);
}

void TComponentRead::ApplyAttribute(const XmlNode& attribute) {
    if (!component_ || attribute.IsNull()) return;
    try {
        const AnsiString path = attribute.NodeName(codePage_);
        const AnsiString value = attribute.Text(codePage_);
        TObject* target = component_;
        std::string_view rest = path;
        std::optional<std::string_view> endedAt; // the name of a segment that ended the walk early
        for (auto dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
            const TSegment segment = SplitSegment(Trim(rest.substr(0, dot)));
            rest.remove_prefix(dot + 1);
            if (!segment.HasUnderscore) {
                target = GetClassProp(target, segment.Name);
            } else if (segment.Index && (SameName(segment.Name, "Items") || SameName(segment.Name, "Columns"))) {
                target = FollowIndexed(target, segment.Name, *segment.Index);
            } else {
                // An underscore segment that is not an indexed Items or Columns (for example
                // "Lines_2" in "Lines_2.Text") ends the walk; its name, without index, becomes the
                // last segment and the rest of the path is dropped.
                endedAt = segment.Name;
                break;
            }
            // A step that leads nowhere drops the attribute silently.
            if (!target) return;
        }
        TSegment last = SplitSegment(Trim(rest));
        if (endedAt) last = TSegment{*endedAt, std::nullopt, false};
        // On the component itself an index addresses a line of its string list ("Items_3").
        if (target == component_ && last.Index) {
            target = GetClassProp(target, last.Name);
            if (!target) return;
        }
        Apply(target, last.Name, last.Index, value);
    } catch (...) {
        // A value the target does not take (a sorted list refusing a line, a control refusing a
        // caption): the attribute is skipped, the rest of the file still applies.
    }
}

} // namespace qmx
