/*
 * Wraps a QImage as a bitmap graphic. Pixels are always stored as 32-bit RGB, or ARGB at pf32bit.
 * After any change, pixel formats other than device, 24-bit, 32-bit and custom are quantized
 * through detail::QuantizeImage. The canvas is created on demand and draws straight into image_,
 * and its OnChange runs Quantize and then Changed. Transparency uses either a fixed colour or, in
 * automatic mode, the bottom-left pixel. DrawImage turns the transparent colour into alpha for
 * Draw and CreateDisabledBitmap. Bytes from streams, resources and form data all pass through
 * LoadFromBytes into SetImage, and saving always writes BMP.
 */
#include "qmx/toolkit/Bitmap.h"

#include <QPainter>

#include <algorithm>
#include <iterator>

#include "graphics/BitmapCodec.h"
#include "graphics/DisabledImage.h"
#include "qmx/CodePage.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/GraphicsErrors.h"
#include "qmx/toolkit/ImageResources.h"

namespace qmx {

const TClassInfo& TBitmap::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TBitmap>("TBitmap", &inherited::StaticClassInfo()).Build();
    return info;
}

namespace {

// Resolves the colour with ColorToRGB first, then builds a QRgb whose alpha is always 255.
QRgb ToRgb(TColor color) {
    const QColor c = ColorToQColor(ColorToRGB(color));
    return qRgb(c.red(), c.green(), c.blue());
}

// Drops the alpha channel and keeps red, green and blue.
TColor ToColor(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

} // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() = default;

TCanvas* TBitmap::Canvas() const {
    // The canvas is given the address of the image_ member, not a copy. Later assignments to
    // image_, such as in SetSize or SetImage, therefore land in the same object the canvas points
    // at.
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(const_cast<QImage*>(&image_));
        canvas_->OnChange = TNotifyEvent(const_cast<TBitmap*>(this), &TBitmap::CanvasChanged);
    }
    return canvas_.get();
}

void TBitmap::CanvasChanged(TObject*) {
    // Drawing may produce colours the pixel format cannot hold, so quantizing runs before
    // listeners are told.
    Quantize();
    Changed();
}

void TBitmap::Quantize() {
    // quantizing_ stops a nested call from quantizing again while a quantize is already under way.
    if (quantizing_ || image_.isNull()) return;
    if (pixelFormat_ == pfDevice || pixelFormat_ == pf24bit || pixelFormat_ == pfCustom ||
        pixelFormat_ == pf32bit)
        return;
    quantizing_ = true;
    image_ = detail::QuantizeImage(image_, pixelFormat_);
    quantizing_ = false;
}

void TBitmap::SetSize(int width, int height) {
    // Negative sizes clamp to zero. For example, SetSize(-5, 10) stores a width of 0 and a height
    // of 10 with a null image.
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height()) return;
    width_ = width;
    height_ = height;
    if (width == 0 || height == 0) {
        image_ = QImage();
    } else {
        // The new image is filled with the canvas brush colour if a canvas exists, otherwise with
        // white. The old pixels are then copied to the top-left corner. Going from 10x10 to 20x15
        // keeps the old 10x10 block and fills the rest, while shrinking crops. Source composition
        // copies alpha as it is instead of blending it.
        QImage grown(width, height, pixelFormat_ == pf32bit ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        const TBrush* brush = canvas_ ? canvas_->Brush() : nullptr;
        grown.fill(brush ? ColorToQColor(ColorToRGB(brush->Color())) : QColor(Qt::white));
        if (!image_.isNull()) {
            QPainter painter(&grown);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, image_);
        }
        image_ = std::move(grown);
        Quantize();
    }
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == pixelFormat_) return;
    pixelFormat_ = format;
    if (!image_.isNull()) {
        // Colours already lost by quantizing are not restored when switching to a richer format.
        image_ = image_.convertToFormat(format == pf32bit ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        Quantize();
    }
    Changed();
}

void TBitmap::SetMonochrome(bool monochrome) {
    if (monochrome == Monochrome()) return;
    // Turning monochrome on selects pf1bit, and turning it off selects pfDevice.
    SetPixelFormat(monochrome ? pf1bit : pfDevice);
}

TColor TBitmap::Pixels(int x, int y) const {
    // Coordinates outside the image, or an empty image, give -1.
    if (image_.isNull() || x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return -1;
    return ToColor(image_.pixel(x, y));
}

void TBitmap::SetPixels(int x, int y, TColor color) {
    if (image_.isNull() || x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    QRgb rgb = ToRgb(color);
    // In quantized formats, only this one colour is quantized, through a 1x1 image. The new pixel
    // then matches the format without reprocessing the whole image.
    if (pixelFormat_ != pfDevice && pixelFormat_ != pf24bit && pixelFormat_ != pf32bit && pixelFormat_ != pfCustom) {
        QImage one(1, 1, QImage::Format_RGB32);
        one.setPixel(0, 0, rgb);
        rgb = detail::QuantizeImage(one, pixelFormat_).pixel(0, 0);
    }
    image_.setPixel(x, y, rgb);
    Changed();
}

TColor TBitmap::TransparentColor() const {
    // The checks run in order. A fixed colour wins first, then an empty bitmap gives clDefault,
    // then monochrome gives white. Otherwise the bottom-left pixel is used, for example (0, 15) in
    // a 16x16 bitmap.
    if (transparentMode_ == tmFixed && transparentColor_ != clDefault) return ColorToRGB(transparentColor_);
    if (Empty()) return clDefault;
    if (Monochrome()) return clWhite;
    return Pixels(0, Height() - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
    if (color == transparentColor_) return;
    transparentColor_ = color;
    // Setting clDefault returns the bitmap to automatic mode.
    transparentMode_ = color == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
    if (mode == transparentMode_) return;
    if (mode == tmAuto) {
        transparentColor_ = clDefault;
        transparentMode_ = tmAuto;
    } else {
        // TransparentColor is read while the mode is still automatic, so fixed mode keeps the
        // colour that was in effect at the switch.
        transparentColor_ = TransparentColor();
        transparentMode_ = tmFixed;
    }
    Changed();
}

void TBitmap::Mask(TColor transparentColor) {
    // An empty bitmap only takes the one-bit format.
    if (Empty()) {
        pixelFormat_ = pf1bit;
        Changed();
        return;
    }
    // Only the RGB bits are compared, so alpha is ignored. Matching pixels become white and all
    // others black.
    const QRgb key = ToRgb(transparentColor) & 0xFFFFFF;
    QImage mask(image_.width(), image_.height(), QImage::Format_RGB32);
    for (int y = 0; y < image_.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < image_.width(); ++x)
            out[x] = (in[x] & 0xFFFFFF) == key ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    image_ = std::move(mask);
    pixelFormat_ = pf1bit;
    Changed();
}

void TBitmap::SetImage(const QImage& image, TPixelFormat format) {
    // The format is set first because the conversion and Quantize below depend on it.
    pixelFormat_ = format;
    if (image.isNull() || image.width() == 0 || image.height() == 0) {
        image_ = QImage();
        width_ = height_ = 0;
    } else {
        image_ = image.convertToFormat(format == pf32bit ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        width_ = image_.width();
        height_ = image_.height();
        Quantize();
    }
    Changed();
}

QImage TBitmap::DrawImage() const {
    // Pixels that match the transparent colour in RGB become fully transparent zero.
    if (Empty()) return {};
    if (!Transparent()) return image_;
    QImage out = image_.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = ToRgb(TransparentColor()) & 0xFFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
    return out;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
    if (Empty()) return;
    QImage shown = DrawImage();
    // Pixels that became transparent stay transparent. Black takes the font colour and every other
    // colour takes the brush colour.
    if (Monochrome()) {
        // One-bit pixels take the canvas's text and background colours.
        const QRgb fore = ToRgb(canvas.Font()->Color());
        const QRgb back = ToRgb(canvas.Brush()->Color());
        shown = shown.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shown.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
            for (int x = 0; x < shown.width(); ++x) {
                if (qAlpha(line[x]) == 0) continue;
                line[x] = (line[x] & 0xFFFFFF) == 0 ? fore : back;
            }
        }
    }
    canvas.Paint([&](QPainter& painter) {
        // The image is scaled to fill the rectangle.
        painter.drawImage(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), shown);
    });
}

// --- files and streams ----------------------------------------------------------------------

void TBitmap::LoadFromBytes(std::string_view bytes) {
    detail::DecodedImage decoded = detail::DecodeImageBytes(bytes);
    // A failed decode gives a null image, which SetImage turns into an empty pfDevice bitmap.
    SetImage(decoded.Image, decoded.Image.isNull() ? pfDevice : decoded.Format);
}

std::string TBitmap::SaveToBytes() const {
    // An empty bitmap saves as no bytes, so SaveToStream then writes nothing.
    if (Empty()) return {};
    return detail::EncodeBmp(image_, pixelFormat_);
}

void TBitmap::LoadFromStream(std::istream& stream) {
    // The first 14 bytes are the BMP file header. gcount shrinks the buffer if the stream holds
    // fewer bytes.
    std::string bytes(14, '\0');
    stream.read(bytes.data(), 14);
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    const std::size_t fileSize = detail::BmpFileSize(bytes);
    // A BMP ends where its header says (other data may follow in the stream); anything else is
    // read to the end.
    if (fileSize > bytes.size() && fileSize < (std::size_t{1} << 30)) {
        std::string rest(fileSize - bytes.size(), '\0');
        stream.read(rest.data(), static_cast<std::streamsize>(rest.size()));
        rest.resize(static_cast<std::size_t>(stream.gcount()));
        bytes += rest;
    } else {
        bytes.append(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    LoadFromBytes(bytes);
}

void TBitmap::SaveToStream(std::ostream& stream) const {
    const std::string bytes = SaveToBytes();
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TBitmap::LoadFromResourceName(std::string_view name) {
    const std::optional<std::string> bytes = FindImageResource(name);
    // Missing resources throw EResNotFound naming the resource.
    if (!bytes) throw EResNotFound("Resource " + std::string(name) + " not found");
    LoadFromBytes(*bytes);
}

void TBitmap::Assign(const TPersistent* source) {
    // A null source clears only the pixels and size. The pixel format and transparency settings
    // stay as they were.
    if (!source) {
        image_ = QImage();
        width_ = height_ = 0;
        Changed();
        return;
    }
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        if (bitmap == this) return;
        image_ = bitmap->image_;
        width_ = bitmap->width_;
        height_ = bitmap->height_;
        pixelFormat_ = bitmap->pixelFormat_;
        transparentColor_ = bitmap->transparentColor_;
        transparentMode_ = bitmap->transparentMode_;
        // One change notification for the whole copy.
        SetTransparentValue(bitmap->Transparent());
        Changed();
        return;
    }
    // Sources that are not bitmaps are handed to TGraphic::Assign.
    TGraphic::Assign(source);
}

bool TBitmap::ReadFormData(std::string_view name, const TFormValue& value) {
    // Returns false for property names other than Data, compared case-insensitively under
    // CP_WESTERN, so other handlers can take them. A binary value either names a resource or
    // carries the image bytes in Text.
    if (!AnsiSameText(name, "Data", CP_WESTERN)) return false;
    if (value.Kind != TFormValueKind::Binary) throw EInvalidGraphic("binary data expected for a bitmap");
    if (!value.ResourceName.empty()) LoadFromResourceName(value.ResourceName);
    else LoadFromBytes(value.Text);
    return true;
}

// Cleared pixels keep the face colour, and the rest becomes the image produced by
// detail::DisabledImage from the highlight and shadow colours. The result is always pf24bit, and
// its transparency settings are left as they were. An empty source clears the result.
void CreateDisabledBitmap(const TBitmap& source, TBitmap& result, TColor face, TColor highlight, TColor shadow) {
    if (source.Empty()) {
        result.Assign(nullptr);
        return;
    }
    // The mask works on transparency: the transparent colour (and, at 32 bits, no alpha) marks it.
    QImage picture = source.Image().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = ToRgb(source.TransparentColor()) & 0xFFFFFFu;
    const bool keyed = source.TransparentColor() != clDefault;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((keyed && (line[x] & 0xFFFFFFu) == key) || qAlpha(line[x]) == 0) line[x] = 0;
    }
    const QImage engraved = detail::DisabledImage(picture, highlight, shadow);
    // The face fill fills every pixel the engraved image leaves transparent.
    QImage composed(picture.size(), QImage::Format_RGB32);
    composed.fill(ToRgb(face));
    {
        QPainter painter(&composed);
        painter.drawImage(0, 0, engraved);
    }
    result.SetImage(composed, pf24bit);
}

} // namespace qmx
