#pragma once
// TStatusPanel: one panel of a status bar: its text, width (the last panel reaches the bar's
// right edge whatever its width), alignment and bevel.
#include "qmx/toolkit/CollectionItem.h"
#include "qmx/toolkit/Label.h"

namespace qmx {

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
QMX_ENUM(TStatusPanelBevel, "pbNone", "pbLowered", "pbRaised")

class TStatusPanel : public TCollectionItem {
    QMX_CLASS(TStatusPanel, TCollectionItem)

public:
    TStatusPanel() = default;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel bevel);
    const AnsiString& Text() const { return text_; }
    void SetText(const AnsiString& text);
    int Width() const { return width_; }
    void SetWidth(int width);

    void Assign(const TPersistent* source) override;

protected:
    AnsiString GetDisplayName() const override;

private:
    TAlignment alignment_ = taLeftJustify;
    TStatusPanelBevel bevel_ = pbLowered;
    AnsiString text_;
    int width_ = 50;
};

} // namespace qmx
