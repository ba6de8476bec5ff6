#pragma once
// TToolBar: a bar of TToolButtons (aligned to the top of its parent by default). The buttons
// stand left to right from Indent in the order they were put on the bar, ButtonWidth x
// ButtonHeight each (drop-down buttons wider by their arrow, separators their own width); with
// Wrapable a button that does not fit starts a new row, and a button's Wrap ends its row.
// Images, HotImages and DisabledImages give the buttons their pictures.
#include "qmx/toolkit/WinControl.h"

namespace qmx {

class TImageList;
class TToolButton;

enum TEdgeBorder { ebLeft, ebTop, ebRight, ebBottom };
QMX_ENUM(TEdgeBorder, "ebLeft", "ebTop", "ebRight", "ebBottom")
using TEdgeBorders = TSet<TEdgeBorder>;

enum TEdgeStyle { esNone, esRaised, esLowered };
QMX_ENUM(TEdgeStyle, "esNone", "esRaised", "esLowered")

class TToolBar : public TWinControl {
    QMX_CLASS(TToolBar, TWinControl)

public:
    explicit TToolBar(TComponent* owner);
    ~TToolBar() override;
    void BeforeDestruction() override;

    int ButtonCount() const;
    // Raises EListError for an index out of range.
    TToolButton* Buttons(int index) const;

    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int width);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int height);
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    TImageList* HotImages() const { return hotImages_; }
    void SetHotImages(TImageList* images);
    TImageList* DisabledImages() const { return disabledImages_; }
    void SetDisabledImages(TImageList* images);
    TEdgeBorders EdgeBorders() const { return edgeBorders_; }
    void SetEdgeBorders(TEdgeBorders borders);
    TEdgeStyle EdgeInner() const { return edgeInner_; }
    void SetEdgeInner(TEdgeStyle style);
    TEdgeStyle EdgeOuter() const { return edgeOuter_; }
    void SetEdgeOuter(TEdgeStyle style);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    int Indent() const { return indent_; }
    void SetIndent(int indent);
    bool List() const { return list_; }
    void SetList(bool list);
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool showCaptions);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool Wrapable() const { return wrapable_; }
    void SetWrapable(bool wrapable);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    // Places the buttons again (after a change of a button or of the bar).
    void ArrangeButtons();
    void Loaded() override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void SizeChanged() override;
    void AdjustClientRect(TRect& rect) const override;

private:
    friend class TToolButton;
    void SetImageList(TImageList*& field, TImageList* images);
    void ImagesChanged();
    // The width a button takes on the bar.
    int ButtonExtent(const TToolButton* button) const;

    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    TImageList* images_ = nullptr;
    TImageList* hotImages_ = nullptr;
    TImageList* disabledImages_ = nullptr;
    TEdgeBorders edgeBorders_{ebTop};
    TEdgeStyle edgeInner_ = esRaised;
    TEdgeStyle edgeOuter_ = esLowered;
    bool flat_ = false;
    int indent_ = 0;
    bool list_ = false;
    bool showCaptions_ = false;
    bool transparent_ = false;
    bool wrapable_ = true;
    bool autoSize_ = false;
    bool arranging_ = false;
};

} // namespace qmx
