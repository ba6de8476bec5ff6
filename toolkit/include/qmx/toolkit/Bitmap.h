#pragma once
// TBitmap: a picture of pixels over a QImage, with the original toolkit's rules:
// - Pixels[x, y] as TColor (0x00BBGGRR); reading outside answers -1, writing outside is ignored.
// - PixelFormat keeps the colour depth: pf1bit holds black and white only (a colour with
//   red + green + blue of at least 384 becomes white), pf4bit the 16 standard colours, pf8bit a
//   palette of 256, pf15bit/pf16bit 5/6-bit channels; pf24bit and pfDevice hold every colour,
//   pf32bit also an alpha channel (drawn with it). Monochrome is pf1bit.
// - TransparentColor: with TransparentMode tmAuto the bottom-left pixel (white for a monochrome
//   bitmap, clDefault for an empty one); setting a colour makes the mode tmFixed, setting
//   clDefault makes it tmAuto again. With Transparent, drawing leaves that colour out.
// - Growing the bitmap fills the new area with the canvas's brush colour (white by default).
// - An empty bitmap (width or height 0) draws nothing, reads -1 and saves as zero bytes;
//   loading zero bytes gives an empty bitmap.
// - Files and streams hold BMP (1, 4, 8, 16, 24 and 32 bits; saved in the bitmap's own depth);
//   PNG is read too. Form resources write `Glyph.Data = {...}` with the bytes of an image file
//   (a 4-byte length before the BMP bytes, as the original's form files had, is accepted) or
//   `{'NAME'}` for an image resource (ImageResources.h).
#include <memory>
#include <string>
#include <string_view>

#include <QImage>

#include "qmx/toolkit/Color.h"
#include "qmx/toolkit/FormResourceTargets.h"
#include "qmx/toolkit/Graphic.h"

namespace qmx {

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
QMX_ENUM(TPixelFormat, "pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit", "pf24bit",
         "pf32bit", "pfCustom")

enum TTransparentMode { tmAuto, tmFixed };
QMX_ENUM(TTransparentMode, "tmAuto", "tmFixed")

class TBitmap : public TGraphic, public IFormResourceData {
    QMX_CLASS(TBitmap, TGraphic)

public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;

    bool Empty() const override { return image_.isNull() || image_.width() == 0 || image_.height() == 0; }
    int Width() const override { return image_.isNull() ? width_ : image_.width(); }
    void SetWidth(int width) override { SetSize(width, Height()); }
    int Height() const override { return image_.isNull() ? height_ : image_.height(); }
    void SetHeight(int height) override { SetSize(Width(), height); }
    // Keeps the pixels that stay inside; negative sizes count as 0.
    void SetSize(int width, int height);

    TPixelFormat PixelFormat() const { return pixelFormat_; }
    // Converts the pixels to the new depth.
    void SetPixelFormat(TPixelFormat format);
    bool Monochrome() const { return pixelFormat_ == pf1bit; }
    void SetMonochrome(bool monochrome);

    TColor Pixels(int x, int y) const;
    void SetPixels(int x, int y, TColor color);

    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);
    TTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode mode);

    // Created on first use; draws into the bitmap.
    TCanvas* Canvas() const;

    // Turns the bitmap into a monochrome mask: pixels of `transparentColor` white, all others
    // black.
    void Mask(TColor transparentColor);

    // Reads a BMP (or PNG) from the stream's position: for a BMP exactly its file size.
    void LoadFromStream(std::istream& stream) override;
    void SaveToStream(std::ostream& stream) const override;
    // The bytes of an image file; empty bytes give an empty bitmap; EInvalidGraphic otherwise.
    void LoadFromBytes(std::string_view bytes);
    // BMP file bytes in the bitmap's depth; empty for an empty bitmap.
    std::string SaveToBytes() const;
    // An image resource registered by a library; EResNotFound when there is none.
    void LoadFromResourceName(std::string_view name);

    // Copies a bitmap (pixels, format, transparency); nil empties this one.
    void Assign(const TPersistent* source) override;

    // Qt's view of the pixels (RGB32, or ARGB32 for pf32bit) and a way to set them.
    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image, TPixelFormat format = pf24bit);
    // The pixels as drawn: with the transparent colour left out when Transparent is set.
    QImage DrawImage() const;

    // `Data` of a form resource: image file bytes, or the name of an image resource.
    bool ReadFormData(std::string_view name, const TFormValue& value) override;

protected:
    void Draw(TCanvas& canvas, const TRect& rect) const override;

private:
    void CanvasChanged(TObject* sender);
    // Brings every pixel into the pixel format's colours.
    void Quantize();

    QImage image_;
    int width_ = 0;
    int height_ = 0;
    TPixelFormat pixelFormat_ = pfDevice;
    TColor transparentColor_ = clDefault;
    TTransparentMode transparentMode_ = tmAuto;
    mutable std::unique_ptr<TCanvas> canvas_;
    bool quantizing_ = false;
};

// The engraved look buttons give a picture when it is disabled: every pixel that is not the
// source's transparent colour and is dark (red + green + blue below 384), or is light with a
// transparent neighbour (left, right, above, below; the edges count as the pixel itself), forms
// a mask; the result, as large as the source and at 24 bits, is `face` with the mask drawn in
// `highlight` one pixel right and down, then in `shadow` in place. An empty source empties the
// result. Source and result may be the same bitmap.
void CreateDisabledBitmap(const TBitmap& source, TBitmap& result, TColor face = clBtnFace,
                          TColor highlight = clBtnHighlight, TColor shadow = clBtnShadow);

} // namespace qmx
