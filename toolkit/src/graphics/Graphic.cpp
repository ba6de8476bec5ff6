/*
 * TGraphic is the abstract base whose changes set the modified flag and fire OnChange. Loading and
 * saving files open binary streams and hand them to the stream methods.
 */
#include "qmx/toolkit/Graphic.h"

#include <fstream>

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Strings.h"

namespace qmx {

const TClassInfo& TGraphic::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TGraphic>("TGraphic", &inherited::StaticClassInfo()).Abstract().Build();
    return info;
}

void TGraphic::SetTransparent(bool transparent) {
    // Setting the same value does not count as a change.
    if (transparent == transparent_) return;
    transparent_ = transparent;
    Changed();
}

void TGraphic::Changed() {
    modified_ = true;
    if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw EFOpenError("Cannot open file \"" + fileName + "\"");
    LoadFromStream(file);
}

void TGraphic::SaveToFile(const std::string& fileName) const {
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) throw EFCreateError("Cannot create file \"" + fileName + "\"");
    SaveToStream(file);
    file.flush();
    // Checked after the flush, so a failed write raises EFCreateError as well as a failed open.
    if (!file) throw EFCreateError("Cannot write file \"" + fileName + "\"");
}

} // namespace qmx
