/*
 * Follows published properties from a data-aware control to its field's display label.
 * BoundFieldDisplayLabel reads DataSource and DataField and hands them to FieldDisplayLabel.
 * FieldDisplayLabel reads the data source's DataSet and scans the components of that data set's
 * owner for the matching field. ClassProp and StrProp check a property's kind and getter before
 * reading it, so an object that lacks the property ends the chain with null or nullopt.
 */
#include "controls/FieldDisplayLabel.h"

#include "qmx/CodePage.h"
#include "qmx/toolkit/Component.h"
#include "qmx/toolkit/Rtti.h"

namespace qmx {

namespace {

// A published class property's object; null when absent, of another kind or unassigned.
TObject* ClassProp(TObject* object, std::string_view name) {
    const TPropInfo* info = GetPropInfo(object, name);
    // The kind and the getter are checked first, so a property of another kind is never read as an
    // object.
    if (!info || info->Kind != tkClass || !info->Get) return nullptr;
    return GetObjectProp(object, name);
}

// A published text property; nullopt when absent or of another kind.
std::optional<AnsiString> StrProp(TObject* object, std::string_view name) {
    const TPropInfo* info = GetPropInfo(object, name);
    if (!info || info->Kind != tkString || !info->Get) return std::nullopt;
    return GetStrProp(object, name);
}

} // namespace

std::optional<AnsiString> FieldDisplayLabel(TObject* dataSource, const AnsiString& fieldName) {
    // An empty field name gives nullopt at once, without looking for any field.
    if (!dataSource || fieldName.empty()) return std::nullopt;
    auto* dataSet = dynamic_cast<TComponent*>(ClassProp(dataSource, "DataSet"));
    if (!dataSet) return std::nullopt;
    // A data set without an owner is searched among its own components.
    const TComponent* owner = dataSet->Owner() ? dataSet->Owner() : dataSet;
    for (TComponent* field : owner->ComponentList()) {
        // Fields that belong to other data sets of the same owner are skipped.
        if (ClassProp(field, "DataSet") != dataSet) continue;
        const std::optional<AnsiString> name = StrProp(field, "FieldName");
        if (!name || !AnsiSameText(*name, fieldName)) continue;
        const std::optional<AnsiString> label = StrProp(field, "DisplayLabel");
        // The first matching field decides. An empty DisplayLabel gives the field's own FieldName,
        // as the field spells it: for "custno" asked and "CustNo" stored, the answer is "CustNo".
        return label && !label->empty() ? *label : *name;
    }
    return std::nullopt;
}

std::optional<AnsiString> BoundFieldDisplayLabel(TObject* control) {
    TObject* dataSource = ClassProp(control, "DataSource");
    if (!dataSource) return std::nullopt;
    const std::optional<AnsiString> field = StrProp(control, "DataField");
    // A DataField of another kind ends the chain, just like a missing one.
    if (!field) return std::nullopt;
    return FieldDisplayLabel(dataSource, *field);
}

} // namespace qmx
