#pragma once
// TImageList: equal-sized images (Width x Height, 16 x 16 by default) kept with their
// transparency, drawn by index on canvases; toolbars and menus take their pictures from it.
// - Add(image, mask) and AddMasked(image, color) split a strip: an image n times as wide as
//   the list adds n images (at least one) and answers the index of the first, -1 for an empty
//   image. Mask pixels that are white are transparent; AddMasked makes `color` transparent
//   (clDefault: the image's bottom-left pixel).
// - Changing Width or Height clears the list, as the original did.
// - In a form resource, `Bitmap = {...}` holds the bytes of a BMP or PNG strip (added with the
//   bottom-left colour transparent, or its alpha for a 32-bit image), `{'NAME'}` an image
//   resource.
#include <functional>
#include <vector>

#include <QImage>

#include "qmx/toolkit/Color.h"
#include "qmx/toolkit/Component.h"
#include "qmx/toolkit/Events.h"
#include "qmx/toolkit/FormResourceTargets.h"

namespace qmx {

class TBitmap;
class TCanvas;

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
QMX_ENUM(TDrawingStyle, "dsFocus", "dsSelected", "dsNormal", "dsTransparent")

enum TImageType { itImage, itMask };
QMX_ENUM(TImageType, "itImage", "itMask")

class TImageList : public TComponent, public IFormResourceData {
    QMX_CLASS(TImageList, TComponent)

public:
    explicit TImageList(TComponent* owner);

    int Width() const { return width_; }
    void SetWidth(int width);
    int Height() const { return height_; }
    void SetHeight(int height);
    int AllocBy() const { return allocBy_; }
    void SetAllocBy(int allocBy) { allocBy_ = allocBy; }
    TColor BkColor() const { return bkColor_; }
    void SetBkColor(TColor color);
    TColor BlendColor() const { return blendColor_; }
    void SetBlendColor(TColor color) { blendColor_ = color; }
    TDrawingStyle DrawingStyle() const { return drawingStyle_; }
    void SetDrawingStyle(TDrawingStyle style);
    TImageType ImageType() const { return imageType_; }
    void SetImageType(TImageType type) { imageType_ = type; }
    bool Masked() const { return masked_; }
    void SetMasked(bool masked);
    bool ShareImages() const { return shareImages_; }
    void SetShareImages(bool share) { shareImages_ = share; }

    int Count() const { return static_cast<int>(images_.size()); }
    int Add(const TBitmap* image, const TBitmap* mask);
    int AddMasked(const TBitmap* image, TColor maskColor);
    // Raises EListError for an index out of range (Insert accepts Count).
    void Insert(int index, const TBitmap* image, const TBitmap* mask);
    void Replace(int index, const TBitmap* image, const TBitmap* mask);
    void Delete(int index);
    void Move(int currentIndex, int newIndex);
    void Clear();

    // Draws image `index` at (x, y); a disabled image in the engraved look. An index out of
    // range draws nothing.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;
    // The image on a Width x Height bitmap filled white first.
    void GetBitmap(int index, TBitmap* image) const;
    // The image with its transparency (alpha), for Qt; a null image for an index out of range.
    QImage Image(int index) const;

    // Told after every change. Several toolbars can share one list: each registers by key.
    TNotifyEvent OnChange;
    void RegisterChanges(const void* key, std::function<void()> changed);
    void UnRegisterChanges(const void* key);

    bool ReadFormData(std::string_view name, const TFormValue& value) override;

private:
    std::vector<QImage> Split(const TBitmap* image, const QImage* mask, TColor maskColor, bool byColor) const;
    void CheckIndex(int index, bool allowEnd = false) const;
    void Change();

    int width_ = 16;
    int height_ = 16;
    int allocBy_ = 4;
    TColor bkColor_ = clNone;
    TColor blendColor_ = clNone;
    TDrawingStyle drawingStyle_ = dsNormal;
    TImageType imageType_ = itImage;
    bool masked_ = true;
    bool shareImages_ = false;
    std::vector<QImage> images_;
    std::vector<std::pair<const void*, std::function<void()>>> links_;
};

} // namespace qmx
