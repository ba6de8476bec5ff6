#pragma once
// Setting a published property from a text by a dotted path, as language files do:
// "Font.Name", "Color" = "clRed", "Align" = "alClient" or "5", "Anchors" = "[akLeft,akTop]".
#include <string_view>

#include "qmx/Exception.h"

namespace qmx {

class TObject;

// Sets the property that path names below object from value. "A.B.C": A and B are published
// properties of class type whose objects lead on. The last property takes the text as its type
// reads it: an integer the identifier its type registers (clRed, crHandPoint, GB2312_CHARSET)
// or a number; an enumeration or set its value names, or an integer; a float a number; a text
// the value itself. Raises (EPropertyError, EVariantTypeCastError, ...) when the path leads
// through a missing or empty property or the property does not accept the value.
void SetPropByPath(TObject* object, std::string_view path, const AnsiString& value);

// As SetPropByPath; false instead of any error.
bool TrySetPropByPath(TObject* object, std::string_view path, const AnsiString& value) noexcept;

// The object held by the published class property name (a dotted path is followed); null when
// there is no such property, it is of another kind, or it holds none.
TObject* GetClassProp(TObject* object, std::string_view name) noexcept;

} // namespace qmx
