/*
 * Holds one status panel's settings and reports each real change to its collection through
 * Changed. Every setter returns early on an unchanged value, so no update runs then.
 * Changed(false) is used where only this panel's look changes. Changed(true) is used where the
 * width changes, or where Assign replaces every field at once.
 */
#include "qmx/toolkit/StatusPanel.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TStatusPanel::StaticClassInfo() {
    // Defaults are left-justified, a lowered bevel and a width of 50; Text has none.
    static const TClassInfo info =
        TClassInfoBuilder<TStatusPanel>("TStatusPanel", &inherited::StaticClassInfo())
            .Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment).Default(taLeftJustify)
            .Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).Default(pbLowered)
            .Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText)
            .Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).Default(50)
            .Build();
    return info;
}

void TStatusPanel::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel bevel) {
    if (bevel == bevel_) return;
    bevel_ = bevel;
    Changed(false);
}

void TStatusPanel::SetText(const AnsiString& text) {
    if (text == text_) return;
    text_ = text;
    Changed(false);
}

void TStatusPanel::SetWidth(int width) {
    // A negative width is stored as zero, so SetWidth(-5) on a panel already 0 wide changes
    // nothing.
    if (width < 0) width = 0;
    if (width == width_) return;
    width_ = width;
    // The panels after it move.
    Changed(true);
}

AnsiString TStatusPanel::GetDisplayName() const {
    // A panel with no text shows the collection item's own display name.
    return text_.empty() ? TCollectionItem::GetDisplayName() : text_;
}

void TStatusPanel::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TStatusPanel*>(source)) {
        alignment_ = other->alignment_;
        bevel_ = other->bevel_;
        text_ = other->text_;
        width_ = other->width_;
        // All four fields are copied before a single Changed(true), so the bar updates once; any
        // other source goes to the base Assign.
        Changed(true);
        return;
    }
    TCollectionItem::Assign(source);
}

} // namespace qmx
