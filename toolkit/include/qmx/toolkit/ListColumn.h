#pragma once
// TListColumn: a column of a list view in report style: its header caption, width, alignment of
// the header and the cells. An AutoSize column shares the width the fixed columns leave free.
#include "qmx/toolkit/CollectionItem.h"
#include "qmx/toolkit/Label.h"

namespace qmx {

class TListColumn : public TCollectionItem {
    QMX_CLASS(TListColumn, TCollectionItem)

public:
    TListColumn() = default;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    // 0: no limit.
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int width);
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int width);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    // The width shown: for an AutoSize column the share it got.
    int Width() const;
    void SetWidth(int width);

    void Assign(const TPersistent* source) override;

protected:
    AnsiString GetDisplayName() const override;

private:
    friend class TCustomListView;
    int Clamp(int width) const;

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = false;
    AnsiString caption_;
    int imageIndex_ = -1;
    int maxWidth_ = 0;
    int minWidth_ = 0;
    int tag_ = 0;
    int width_ = 50;
    int shownWidth_ = -1; // set by the list view for AutoSize columns and user resizing
};

} // namespace qmx
