#pragma once
// Named images compiled into the libraries that use them (see qmx_embed_image_resources in
// cmake/QmxImageResources.cmake), as the original's bitmap resources: TBitmap::LoadFromResourceName
// and the form reader's `Glyph.Data = {'NAME'}` find them here. Each entry holds the bytes of an
// image file (BMP or PNG).
#include <optional>
#include <string>
#include <string_view>

namespace qmx {

// Registers (a copy of) the image bytes under `name` (without regard to case). `owner` tells
// registrations of one name apart: two libraries may both hold "CHECKED"; the latest one is
// found, and unloading one library brings the other's back.
void RegisterImageResource(std::string_view name, std::string_view bytes, const void* owner = nullptr);
void UnregisterImageResource(std::string_view name, const void* owner = nullptr);

bool ImageResourceExists(std::string_view name);
// The bytes of the latest registration of `name`; nullopt when none.
std::optional<std::string> FindImageResource(std::string_view name);

} // namespace qmx
