/*
 * Keeps an ordered list of images that all have the same size, cuts them from bitmap strips, and
 * notifies listeners when the list changes. Split converts a bitmap to ARGB32, makes pixels
 * transparent using either a mask bitmap or a key colour, and cuts the result into Width-by-Height
 * pieces. Add, AddMasked, Insert and Replace store those pieces in images_. Every edit that
 * changes the list ends in Change, which calls OnChange and then each callback passed to
 * RegisterChanges. Changing Width or Height discards all stored images, because they were cut at
 * the old size.
 */
#include "qmx/toolkit/ImageList.h"

#include <QPainter>

#include <algorithm>

#include "graphics/DisabledImage.h"
#include "qmx/CodePage.h"
#include "qmx/toolkit/Bitmap.h"
#include "qmx/toolkit/Canvas.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/GraphicsErrors.h"

namespace qmx {

// Built once, on the first call, into a function-local static. Each published property is
// registered with its getter, its setter and the default that matches the member's initial value.
const TClassInfo& TImageList::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TImageList>("TImageList", &inherited::StaticClassInfo())
            .Property("AllocBy", &TImageList::AllocBy, &TImageList::SetAllocBy).Default(4)
            .Property("BlendColor", &TImageList::BlendColor, &TImageList::SetBlendColor).Type("TColor").Default(clNone)
            .Property("BkColor", &TImageList::BkColor, &TImageList::SetBkColor).Type("TColor").Default(clNone)
            .Property("DrawingStyle", &TImageList::DrawingStyle, &TImageList::SetDrawingStyle).Default(dsNormal)
            .Property("Height", &TImageList::Height, &TImageList::SetHeight).Default(16)
            .Property("ImageType", &TImageList::ImageType, &TImageList::SetImageType).Default(itImage)
            .Property("Masked", &TImageList::Masked, &TImageList::SetMasked).Default(true)
            .Property("OnChange", &TImageList::OnChange)
            .Property("ShareImages", &TImageList::ShareImages, &TImageList::SetShareImages).Default(false)
            .Property("Width", &TImageList::Width, &TImageList::SetWidth).Default(16)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TImageList);

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

// OnChange runs first, then the registered callbacks in the order they were registered.
void TImageList::Change() {
    if (OnChange) OnChange(this);
    // A copy: a listener may unregister while being told.
    const auto links = links_;
    for (const auto& link : links)
        if (link.second) link.second();
}

// Each key holds one callback. Registering an existing key again replaces the old callback and
// moves it to the end of the notification order.
void TImageList::RegisterChanges(const void* key, std::function<void()> changed) {
    UnRegisterChanges(key);
    links_.emplace_back(key, std::move(changed));
}

void TImageList::UnRegisterChanges(const void* key) {
    std::erase_if(links_, [key](const auto& link) { return link.first == key; });
}

// A width below 1 is raised to 1, so SetWidth(0) and SetWidth(1) both give 1. Any real change
// empties the list and notifies, even when the list was already empty.
void TImageList::SetWidth(int width) {
    width = std::max(1, width);
    if (width == width_) return;
    width_ = width;
    images_.clear();
    Change();
}

void TImageList::SetHeight(int height) {
    height = std::max(1, height);
    if (height == height_) return;
    height_ = height;
    images_.clear();
    Change();
}

void TImageList::SetBkColor(TColor color) {
    if (color == bkColor_) return;
    bkColor_ = color;
    Change();
}

void TImageList::SetDrawingStyle(TDrawingStyle style) {
    if (style == drawingStyle_) return;
    drawingStyle_ = style;
    Change();
}

void TImageList::SetMasked(bool masked) {
    if (masked == masked_) return;
    masked_ = masked;
    Change();
}

// Valid indexes are 0 to Count()-1; with allowEnd, Count() itself is also accepted, which lets
// Insert append. With 3 images, index 3 passes only when allowEnd is set, and -1 or 4 always throw
// EListError.
void TImageList::CheckIndex(int index, bool allowEnd) const {
    if (index < 0 || index > Count() || (index == Count() && !allowEnd))
        throw EListError("Image index out of bounds (" + std::to_string(index) + ")");
}

// Returns no parts for a null or empty bitmap, and callers treat that as "nothing added". When
// both a usable mask and byColor are given, the mask wins and the key colour is ignored.
std::vector<QImage> TImageList::Split(const TBitmap* image, const QImage* mask, TColor maskColor,
                                      bool byColor) const {
    std::vector<QImage> parts;
    if (!image || image->Empty()) return parts;
    QImage source = image->Image().convertToFormat(QImage::Format_ARGB32);
    const bool ownAlpha = image->PixelFormat() == pf32bit;
    // A pure white mask pixel (alpha ignored) clears the source pixel to fully transparent. Source
    // pixels outside the mask's size are left as they are.
    if (mask && !mask->isNull()) {
        const QImage m = mask->convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                if (x < m.width() && y < m.height() && (m.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                    source.setPixel(x, y, 0);
    } else if (byColor && masked_ && !ownAlpha) {
        // With clDefault, the key is the colour of the bottom-left pixel of the bitmap.
        const TColor color = maskColor == clDefault ? image->Pixels(0, image->Height() - 1) : ColorToRGB(maskColor);
        const QRgb key = ColorToQColor(color).rgb() & 0xFFFFFF;
        for (int y = 0; y < source.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(source.scanLine(y));
            for (int x = 0; x < source.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
        }
    }
    // One piece for each full Width in the strip: a 40-pixel strip with Width 16 gives 2 pieces,
    // and the last 8 columns are dropped. A strip narrower than Width still gives one piece.
    // QImage::copy fills any part of that piece outside the source with zero pixels, and rows
    // below Height are cut off.
    const int count = std::max(1, source.width() / width_);
    for (int i = 0; i < count; ++i) parts.push_back(source.copy(i * width_, 0, width_, height_));
    return parts;
}

// Returns the index of the first appended piece, or -1 when nothing was added. Without a mask,
// pixels keep the bitmap's own alpha.
int TImageList::Add(const TBitmap* image, const TBitmap* mask) {
    QImage maskImage = mask && !mask->Empty() ? mask->Image() : QImage();
    std::vector<QImage> parts = Split(image, maskImage.isNull() ? nullptr : &maskImage, clNone, false);
    if (parts.empty()) return -1;
    const int first = Count();
    images_.insert(images_.end(), parts.begin(), parts.end());
    Change();
    return first;
}

int TImageList::AddMasked(const TBitmap* image, TColor maskColor) {
    std::vector<QImage> parts = Split(image, nullptr, maskColor, true);
    if (parts.empty()) return -1;
    const int first = Count();
    images_.insert(images_.end(), parts.begin(), parts.end());
    Change();
    return first;
}

// All pieces go in at index, in strip order, pushing the images that were there to higher indexes.
// An index equal to Count() appends.
void TImageList::Insert(int index, const TBitmap* image, const TBitmap* mask) {
    CheckIndex(index, true);
    QImage maskImage = mask && !mask->Empty() ? mask->Image() : QImage();
    std::vector<QImage> parts = Split(image, maskImage.isNull() ? nullptr : &maskImage, clNone, false);
    if (parts.empty()) return;
    images_.insert(images_.begin() + index, parts.begin(), parts.end());
    Change();
}

// Only the first piece of the strip replaces the image; any further pieces are discarded.
void TImageList::Replace(int index, const TBitmap* image, const TBitmap* mask) {
    CheckIndex(index);
    QImage maskImage = mask && !mask->Empty() ? mask->Image() : QImage();
    std::vector<QImage> parts = Split(image, maskImage.isNull() ? nullptr : &maskImage, clNone, false);
    if (parts.empty()) return;
    images_[static_cast<std::size_t>(index)] = parts.front();
    Change();
}

void TImageList::Delete(int index) {
    CheckIndex(index);
    images_.erase(images_.begin() + index);
    Change();
}

// Erases the image first and then inserts it at newIndex, so newIndex counts positions after the
// removal. For example, moving 0 to 2 in [A,B,C] gives [B,C,A].
void TImageList::Move(int currentIndex, int newIndex) {
    CheckIndex(currentIndex);
    CheckIndex(newIndex);
    if (currentIndex == newIndex) return;
    QImage moved = images_[static_cast<std::size_t>(currentIndex)];
    images_.erase(images_.begin() + currentIndex);
    images_.insert(images_.begin() + newIndex, moved);
    Change();
}

void TImageList::Clear() {
    if (images_.empty()) return;
    images_.clear();
    Change();
}

// An out-of-range index yields a null QImage instead of throwing.
QImage TImageList::Image(int index) const {
    if (index < 0 || index >= Count()) return {};
    return images_[static_cast<std::size_t>(index)];
}

// Does nothing for a null canvas or a bad index. A disabled image is drawn through DisabledImage
// and without the BkColor fill; an enabled one first gets the full Width-by-Height cell filled
// when BkColor is not clNone.
void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
    if (!canvas || index < 0 || index >= Count()) return;
    const QImage& image = images_[static_cast<std::size_t>(index)];
    const QImage shown = enabled ? image : detail::DisabledImage(image);
    canvas->Paint([&](QPainter& painter) {
        if (bkColor_ != clNone && enabled) painter.fillRect(QRect(x, y, width_, height_), ColorToQColor(bkColor_));
        painter.drawImage(x, y, shown);
    });
}

// Composites the image onto white and returns it as 24-bit, so transparent pixels come out white.
void TImageList::GetBitmap(int index, TBitmap* image) const {
    if (!image || index < 0 || index >= Count()) return;
    QImage result(width_, height_, QImage::Format_RGB32);
    result.fill(Qt::white);
    {
        QPainter painter(&result);
        painter.drawImage(0, 0, images_[static_cast<std::size_t>(index)]);
    }
    image->SetImage(result, pf24bit);
}

// Handles only the "Bitmap" value, matched case-insensitively, and returns false for other names
// so they can be read elsewhere. Inline data that starts with "IL" is rejected; a resource name is
// used in preference to the inline bytes. Existing images are always cleared. An empty strip still
// calls Change so that listeners see the empty list; a non-empty strip is added with its
// bottom-left pixel as the key colour.
bool TImageList::ReadFormData(std::string_view name, const TFormValue& value) {
    if (!AnsiSameText(name, "Bitmap", CP_WESTERN)) return false;
    if (value.Kind != TFormValueKind::Binary) throw EInvalidGraphic("binary data expected for the images");
    if (value.ResourceName.empty() && value.Text.size() >= 2 && value.Text.substr(0, 2) == "IL")
        throw EInvalidGraphic("image list data of the binary image-list format cannot be read; "
                              "write the images as a BMP or PNG strip");
    TBitmap strip;
    if (!value.ResourceName.empty()) strip.LoadFromResourceName(value.ResourceName);
    else strip.LoadFromBytes(value.Text);
    images_.clear();
    if (!strip.Empty()) AddMasked(&strip, clDefault);
    else Change();
    return true;
}

} // namespace qmx
