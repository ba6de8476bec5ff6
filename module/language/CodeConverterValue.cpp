// Value conversion of the code converter: single values, arrays by their dimensions, and the
// reverse direction that never fails.
#include "language/CodeConverter.h"

namespace qmx {

Variant TCodeConverter::ConvertValue(std::uint8_t mode, const Variant& value) const {
    if (mode == 0 || !translator_ || value.IsEmpty() || value.IsNull()) return value;
    Variant result = value;
    ConvertInPlace(mode, result);
    return result;
}

void TCodeConverter::ConvertInPlace(std::uint8_t mode, Variant& value) const {
    if (mode == 0 || !translator_ || value.IsEmpty() || value.IsNull()) return;
    if (value.IsArray()) {
        ConvertArrayInPlace(mode, value.AsArray());
    } else if (mode == 1 || mode == 2) {
        // Whatever the value was, the result is a text (a number as its decimal text).
        value = Variant(ConvertText(mode, value.AsString()));
    }
}

void TCodeConverter::ConvertArrayInPlace(std::uint8_t mode, VariantArray& array) const {
    switch (array.DimCount()) {
    case 1:
        for (Variant& element : array.Elements()) {
            if (element.IsArray()) {
                ConvertArrayInPlace(mode, element.AsArray());
            } else if (mode == 1 || mode == 2) {
                // An unassigned element reads as an empty text; Null cannot be read as a text
                // and raises here.
                element = Variant(ConvertText(mode, element.AsString()));
            }
        }
        break;
    case 2:
        // Storage order is row by row (the last index varies fastest).
        for (Variant& element : array.Elements()) ConvertInPlace(mode, element);
        break;
    default: break; // three or more dimensions stay as they are
    }
}

Variant TCodeConverter::RevertValue(std::uint8_t mode, const Variant& value) const {
    std::uint8_t reverse;
    switch (mode) {
    case 1: reverse = 2; break;
    case 2: reverse = 1; break;
    default: return value;
    }
    try {
        return ConvertValue(reverse, value);
    } catch (const std::exception&) {
        return value;
    }
}

} // namespace qmx
