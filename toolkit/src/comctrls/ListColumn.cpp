/*
 * Holds one list view column's settings as a collection item. Each setter reports through Changed,
 * passing true when the change affects width and false when it only affects appearance. The stored
 * width is clamped to MinWidth and MaxWidth when read, unless a shown width (shownWidth_ at 0 or
 * above) overrides it.
 */
#include "qmx/toolkit/ListColumn.h"

#include <algorithm>

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TListColumn::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TListColumn>("TListColumn", &inherited::StaticClassInfo())
            .Property("Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment).Default(taLeftJustify)
            .Property("AutoSize", &TListColumn::AutoSize, &TListColumn::SetAutoSize).Default(false)
            .Property("Caption", &TListColumn::Caption, &TListColumn::SetCaption)
            .Property("ImageIndex", &TListColumn::ImageIndex, &TListColumn::SetImageIndex).Type("TImageIndex").Default(-1)
            .Property("MaxWidth", &TListColumn::MaxWidth, &TListColumn::SetMaxWidth).Type("TWidth").Default(0)
            .Property("MinWidth", &TListColumn::MinWidth, &TListColumn::SetMinWidth).Type("TWidth").Default(0)
            .Property("Tag", &TListColumn::Tag, &TListColumn::SetTag).Default(0)
            .Property("Width", &TListColumn::Width, &TListColumn::SetWidth).Type("TWidth").Default(50)
            .Build();
    return info;
}

void TListColumn::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed(false);
}

void TListColumn::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    // Switching auto-size drops any shown width, so Width() goes back to the clamped stored width.
    shownWidth_ = -1;
    Changed(true);
}

void TListColumn::SetCaption(const AnsiString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Changed(false);
}

void TListColumn::SetImageIndex(int index) {
    if (index == imageIndex_) return;
    imageIndex_ = index;
    Changed(false);
}

void TListColumn::SetMaxWidth(int width) {
    width = std::max(0, width);
    if (width == maxWidth_) return;
    maxWidth_ = width;
    Changed(true);
}

void TListColumn::SetMinWidth(int width) {
    width = std::max(0, width);
    if (width == minWidth_) return;
    minWidth_ = width;
    Changed(true);
}

// A MaxWidth of 0 means no cap. The minimum is applied last, so it wins when the limits conflict:
// with min 60 and max 40, a width of 50 becomes 40 and then 60.
int TListColumn::Clamp(int width) const {
    if (maxWidth_ > 0 && width > maxWidth_) width = maxWidth_;
    if (width < minWidth_) width = minWidth_;
    return std::max(0, width);
}

// A shown width of 0 or more is returned as it is, without clamping.
int TListColumn::Width() const { return shownWidth_ >= 0 ? shownWidth_ : Clamp(width_); }

void TListColumn::SetWidth(int width) {
    width = std::max(0, width);
    // Setting the same width again still clears a shown width, so the stored width takes effect
    // once more.
    if (width == width_ && shownWidth_ < 0) return;
    width_ = width;
    shownWidth_ = -1;
    Changed(true);
}

AnsiString TListColumn::GetDisplayName() const {
    // An empty caption falls back to the collection item's default name.
    return caption_.empty() ? TCollectionItem::GetDisplayName() : caption_;
}

void TListColumn::Assign(const TPersistent* source) {
    // Copies every stored property except the shown width, which is reset, and reports a single
    // change. Sources of any other type go to the base class.
    if (const auto* other = dynamic_cast<const TListColumn*>(source)) {
        alignment_ = other->alignment_;
        autoSize_ = other->autoSize_;
        caption_ = other->caption_;
        imageIndex_ = other->imageIndex_;
        maxWidth_ = other->maxWidth_;
        minWidth_ = other->minWidth_;
        tag_ = other->tag_;
        width_ = other->width_;
        shownWidth_ = -1;
        Changed(true);
        return;
    }
    TCollectionItem::Assign(source);
}

} // namespace qmx
