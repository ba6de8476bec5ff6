#pragma once
// The display label of the field a data-aware control is bound to, found through published
// properties only: the control's "DataSource" (a class property) and "DataField"; the data
// source's "DataSet"; and among the components of the data set's owner, the field component whose
// "DataSet" is that data set and whose "FieldName" is the field (without regard to case). The
// label is the field's "DisplayLabel", or its FieldName when that is empty.
#include <optional>

#include "qmx/Exception.h"

namespace qmx {

class TObject;

// nullopt when any link of the chain is missing or unassigned.
std::optional<AnsiString> FieldDisplayLabel(TObject* dataSource, const AnsiString& fieldName);
// The same for the control's DataSource and DataField.
std::optional<AnsiString> BoundFieldDisplayLabel(TObject* control);

} // namespace qmx
