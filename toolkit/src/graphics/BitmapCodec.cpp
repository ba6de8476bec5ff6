/*
 * Converts image file bytes to 32-bit pixels and back, and reduces pixels to the colours a
 * TPixelFormat can hold. DecodeImageBytes strips an optional 4-byte length prefix, picks the BMP
 * or PNG path by its leading bytes, decodes through QImageReader and reports the depth the file
 * declares. EncodeBmp first runs QuantizeImage, so the palette lookups it then makes land on exact
 * palette colours. It then writes a file header, a 40-byte info header, optional 16-bit masks, the
 * palette and bottom-up padded rows. The fixed palettes are built once in function-local statics
 * and shared by both paths.
 */
#include "graphics/BitmapCodec.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "qmx/toolkit/GraphicsErrors.h"

namespace qmx::detail {
namespace {

// Reads a little-endian 32-bit value. A field past the end reads as 0, so callers on short input
// get zero instead of reading out of range.
std::uint32_t Read32(std::string_view bytes, std::size_t at) {
    if (at + 4 > bytes.size()) return 0;
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// Little-endian 16-bit counterpart of Read32, with the same zero for fields out of range.
std::uint16_t Read16(std::string_view bytes, std::size_t at) {
    if (at + 2 > bytes.size()) return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Appends v least significant byte first, the byte order of every BMP header field.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

// Compares the first eight bytes with the standard PNG signature; shorter input gives a shorter
// substring and so never matches.
bool IsPng(std::string_view bytes) { return bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8); }

// The depth a BMP file declares.
TPixelFormat BmpFormat(std::string_view bmp) {
    // Byte 14 holds the info header size. A 12-byte core header keeps its bit count at byte 24,
    // larger headers keep it at byte 28.
    const std::uint32_t headerSize = Read32(bmp, 14);
    const std::uint16_t bitCount = headerSize == 12 ? Read16(bmp, 24) : Read16(bmp, 28);
    switch (bitCount) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: {
        // Five bits of green unless the masks give it six.
        const std::uint32_t compression = Read32(bmp, 30);
        // Compression 3 means masks are given; with a 40-byte info header they follow it, and
        // green is read at byte 58. Without masks the 0x3E0 default selects pf15bit.
        const std::uint32_t greenMask = compression == 3 ? Read32(bmp, headerSize == 40 ? 58 : 44) : 0x3E0;
        return greenMask == 0x7E0 ? pf16bit : pf15bit;
    }
    case 32: return pf32bit;
    // Any other bit count is reported as pf24bit, including 24 and a field that came back as 0
    // because the input was too short.
    default: return pf24bit;
    }
}

// Decodes through a QBuffer over a copy of the bytes. A failed read gives a null QImage, which
// DecodeImageBytes turns into EInvalidGraphic. Auto-transform is off, so stored pixels come back
// unrotated.
QImage Decode(std::string_view bytes, const char* format) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    return reader.read();
}

const std::array<QRgb, 16>& StandardColors() {
    // Fixed 16-entry table, used as the pf4bit palette and as the first 16 entries of the
    // 256-colour one.
    static const std::array<QRgb, 16> colors{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return colors;
}

// The 16 standard colours, a 6x6x6 colour cube and 24 greys.
const std::vector<QRgb>& Palette256() {
    // Built once: 16 + 216 + 24 = 256 entries. Cube levels step by 51 (0, 51, ..., 255), and the
    // greys run 13, 23, ..., 243.
    static const std::vector<QRgb> palette = [] {
        std::vector<QRgb> p(StandardColors().begin(), StandardColors().end());
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) p.push_back(qRgb(r * 51, g * 51, b * 51));
        for (int i = 1; i <= 24; ++i) p.push_back(qRgb(i * 10 + 3, i * 10 + 3, i * 10 + 3));
        return p;
    }();
    return palette;
}

// Palette for the indexed formats. Every other format gets an empty vector, which EncodeBmp takes
// to mean no palette.
std::vector<QRgb> PaletteOf(TPixelFormat format) {
    switch (format) {
    case pf1bit: return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    case pf4bit: return std::vector<QRgb>(StandardColors().begin(), StandardColors().end());
    case pf8bit: return Palette256();
    default: return {};
    }
}

int NearestIndex(const std::vector<QRgb>& palette, QRgb rgb) {
    // A two-entry (pf1bit) palette splits on brightness: a channel sum of 384 or more picks white,
    // index 1. For example (200, 100, 90) sums to 390 and gives 1.
    if (palette.size() == 2) return qRed(rgb) + qGreen(rgb) + qBlue(rgb) >= 384 ? 1 : 0;
    int best = 0;
    int bestDistance = INT32_MAX;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = qRed(rgb) - qRed(palette[i]);
        const int dg = qGreen(rgb) - qGreen(palette[i]);
        const int db = qBlue(rgb) - qBlue(palette[i]);
        // Squared RGB distance, at most 3 * 255 * 255 = 195075, so it fits in int. The strict <
        // keeps the first of equally close entries.
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Palette indexes of every pixel, row by row.
std::vector<int> IndexesOf(const QImage& image, const std::vector<QRgb>& palette) {
    // Reads each scanline as QRgb, so the image must already be RGB32 or ARGB32; both callers pass
    // a converted image.
    std::vector<int> indexes(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    std::unordered_map<QRgb, int> cache;
    std::size_t at = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to 255 so colours that differ only in alpha share one cache entry
            // and one palette search.
            const QRgb rgb = line[x] | 0xFF000000u;
            auto found = cache.find(rgb);
            if (found == cache.end()) found = cache.emplace(rgb, NearestIndex(palette, rgb)).first;
            indexes[at++] = found->second;
        }
    }
    return indexes;
}

// Widens a bits-wide channel to 8 bits by repeating its high bits in the low ones. At 5 bits, 31
// becomes 248 | 7 = 255 and 0 stays 0. It is only called with 5 or 6 bits, which keep the right
// shift non-negative.
int Expand(int value, int bits) { return (value << (8 - bits)) | (value >> (2 * bits - 8)); }

} // namespace

std::size_t BmpFileSize(std::string_view header) {
    // Needs the full 14-byte file header and the BM tag. The size is the little-endian field at
    // byte 2, returned as stated without any check.
    if (header.size() < 14 || header[0] != 'B' || header[1] != 'M') return 0;
    return Read32(header, 2);
}

DecodedImage DecodeImageBytes(std::string_view bytes) {
    DecodedImage result;
    if (bytes.empty()) return result;
    // The original's form files put the length of the BMP before its bytes.
    if (bytes.size() >= 4 && Read32(bytes, 0) == bytes.size() - 4 &&
        (bytes.size() == 4 || bytes.substr(4, 2) == "BM"))
        bytes.remove_prefix(4);
    // A prefix only counts when its value equals the remaining length and the rest starts with BM
    // or is empty; 1000 followed by 1000 bytes of BMP is stripped. Stripping can leave nothing,
    // which gives the same empty result as empty input.
    if (bytes.empty()) return result;
    QImage image;
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "BM") {
        // 26 bytes is the file header plus the smallest, 12-byte info header; anything shorter is
        // rejected before decoding.
        if (bytes.size() < 26) throw EInvalidGraphic("Bitmap image is not valid");
        image = Decode(bytes, "BMP");
        // The format comes from the header and not from the decoded QImage, so a 4-bit file
        // reports pf4bit although its pixels are held at 32 bits.
        result.Format = BmpFormat(bytes);
    } else if (IsPng(bytes)) {
        image = Decode(bytes, "PNG");
        // For PNG no depth field is read: an alpha channel gives pf32bit, anything else gives
        // pf24bit.
        result.Format = image.hasAlphaChannel() ? pf32bit : pf24bit;
    } else {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    if (image.isNull()) throw EInvalidGraphic("Bitmap image is not valid");
    // Only pf32bit keeps alpha; every other format is stored opaque as RGB32.
    result.Image = image.convertToFormat(result.Format == pf32bit ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return result;
}

QImage QuantizeImage(const QImage& image, TPixelFormat format) {
    if (image.isNull()) return image;
    // Works on a 32-bit copy, so the loops below can write QRgb scanlines directly while the input
    // stays untouched. A null input is returned as it is.
    QImage out = image.convertToFormat(format == pf32bit ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    switch (format) {
    case pf1bit:
    case pf4bit:
    case pf8bit: {
        const std::vector<QRgb> palette = PaletteOf(format);
        const std::vector<int> indexes = IndexesOf(out, palette);
        std::size_t at = 0;
        for (int y = 0; y < out.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            // Each pixel becomes the exact palette colour it maps to, so a later IndexesOf on this
            // image finds zero-distance matches.
            for (int x = 0; x < out.width(); ++x) line[x] = palette[static_cast<std::size_t>(indexes[at++])];
        }
        break;
    }
    case pf15bit:
    case pf16bit: {
        // Channels are cut to 5 bits (green to 6 for pf16bit) and expanded again. For example red
        // 200 >> 3 = 25, and Expand gives 200 | 6 = 206.
        const int greenBits = format == pf16bit ? 6 : 5;
        for (int y = 0; y < out.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x) {
                const QRgb c = line[x];
                line[x] = qRgb(Expand(qRed(c) >> 3, 5), Expand(qGreen(c) >> (8 - greenBits), greenBits),
                               Expand(qBlue(c) >> 3, 5));
            }
        }
        break;
    }
    // pf24bit, pf32bit and the remaining formats keep the converted pixels unchanged.
    default: break;
    }
    return out;
}

std::string EncodeBmp(const QImage& source, TPixelFormat format) {
    if (source.isNull()) return {};
    // Pixels are quantized first, so the written colours are ones the depth can hold and the
    // palette indexes are exact.
    const QImage image = QuantizeImage(source, format);
    const int width = image.width();
    const int height = image.height();
    // pfDevice, pfCustom and pf24bit stay at 24 bits. pf15bit and pf16bit share 16 bits and differ
    // only in their masks.
    int bits = 24;
    switch (format) {
    case pf1bit: bits = 1; break;
    case pf4bit: bits = 4; break;
    case pf8bit: bits = 8; break;
    case pf15bit:
    case pf16bit: bits = 16; break;
    case pf32bit: bits = 32; break;
    default: break;
    }
    const std::vector<QRgb> palette = PaletteOf(format);
    // Only pf16bit writes compression 3 with 5-6-5 masks; pf15bit uses the default 5-5-5 layout of
    // an uncompressed 16-bit BMP.
    const bool bitFields = format == pf16bit;
    // Rows are padded to a multiple of 4 bytes. At 4 bits, width 10 is 40 bits, so (40 + 31) / 32
    // * 4 = 8 bytes.
    const std::uint32_t rowBytes = ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bits) + 31) / 32) * 4;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
    // Pixel data starts after the 14-byte file header, the 40-byte info header, 12 mask bytes if
    // any, and 4 bytes per palette entry. For pf8bit that is 14 + 40 + 1024 = 1078.
    const std::uint32_t offset = 14 + 40 + (bitFields ? 12 : 0) + static_cast<std::uint32_t>(palette.size()) * 4;

    std::string out;
    out.reserve(offset + pixelBytes);
    out += "BM";
    // The file size field is the headers plus the pixel data, exactly what gets appended below.
    Put32(out, offset + pixelBytes);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height)); // bottom-up
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(bits));
    Put32(out, bitFields ? 3 : 0);
    Put32(out, pixelBytes);
    Put32(out, 3780); // 96 pixels per inch
    Put32(out, 3780);
    // The colours-used field is the palette length, 0 for depths without a palette; the
    // colours-important field stays 0.
    Put32(out, static_cast<std::uint32_t>(palette.size()));
    Put32(out, 0);
    if (bitFields) {
        Put32(out, 0xF800);
        Put32(out, 0x07E0);
        Put32(out, 0x001F);
    }
    // Each palette entry is blue, green, red and a zero byte.
    for (QRgb c : palette) {
        out += static_cast<char>(qBlue(c));
        out += static_cast<char>(qGreen(c));
        out += static_cast<char>(qRed(c));
        out += '\0';
    }

    // Indexes are only computed for paletted depths. They are stored top row first, so row y is
    // looked up at y * width.
    const std::vector<int> indexes = palette.empty() ? std::vector<int>() : IndexesOf(image, palette);
    // A positive height in the header means the bottom row is stored first, hence the loop from
    // height - 1.
    for (int y = height - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x];
            const auto ux = static_cast<std::size_t>(x);
            switch (bits) {
            case 1:
            case 4:
            case 8: {
                const int index = indexes[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + ux];
                const std::size_t bitPos = ux * static_cast<std::size_t>(bits);
                // Packs indexes most significant bits first. At 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0; at 1 bit, x = 3 shifts by 4.
                const int shift = 8 - bits - static_cast<int>(bitPos % 8);
                row[bitPos / 8] = static_cast<char>(static_cast<unsigned char>(row[bitPos / 8]) | (index << shift));
                break;
            }
            case 16: {
                // pf16bit packs 5-6-5 to match its masks, and pf15bit packs 5-5-5 with the top bit
                // clear. Both are stored little-endian.
                const std::uint16_t v = bitFields
                    ? static_cast<std::uint16_t>((qRed(c) >> 3) << 11 | (qGreen(c) >> 2) << 5 | (qBlue(c) >> 3))
                    : static_cast<std::uint16_t>((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3));
                row[ux * 2] = static_cast<char>(v & 0xFF);
                row[ux * 2 + 1] = static_cast<char>(v >> 8);
                break;
            }
            case 32:
                row[ux * 4] = static_cast<char>(qBlue(c));
                row[ux * 4 + 1] = static_cast<char>(qGreen(c));
                row[ux * 4 + 2] = static_cast<char>(qRed(c));
                // 32-bit pixels keep alpha as the fourth byte, after blue, green and red.
                row[ux * 4 + 3] = static_cast<char>(qAlpha(c));
                break;
            default:
                // 24-bit pixels are blue, green, red, and the padding at the end of each row stays
                // zero from initialisation.
                row[ux * 3] = static_cast<char>(qBlue(c));
                row[ux * 3 + 1] = static_cast<char>(qGreen(c));
                row[ux * 3 + 2] = static_cast<char>(qRed(c));
                break;
            }
        }
        out += row;
    }
    return out;
}

} // namespace qmx::detail
