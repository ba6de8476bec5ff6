#pragma once
// Private: image file bytes <-> pixels for TBitmap, and the colour depths of pixel formats.
#include <string>
#include <string_view>

#include <QImage>

#include "qmx/toolkit/Bitmap.h"

namespace qmx::detail {

struct DecodedImage {
    QImage Image; // RGB32 or ARGB32; null for empty bytes
    TPixelFormat Format = pfDevice;
};

// BMP (with or without the 4-byte length of the original's form files before it) or PNG;
// EInvalidGraphic for anything else.
DecodedImage DecodeImageBytes(std::string_view bytes);
// A BMP file in the depth of `format` (24 bits for pfDevice and pfCustom).
std::string EncodeBmp(const QImage& image, TPixelFormat format);
// The pixels brought into the colours `format` can hold (RGB32, or ARGB32 for pf32bit).
QImage QuantizeImage(const QImage& image, TPixelFormat format);
// The BMP file size its header gives, or 0 when the 14 bytes are no BMP file header.
std::size_t BmpFileSize(std::string_view header);

} // namespace qmx::detail
