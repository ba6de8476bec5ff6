#pragma once
// TStatusBar: a bar of panels at the bottom of a form (Align alBottom). With SimplePanel it shows
// SimpleText alone instead of the panels.
#include <vector>

#include "qmx/toolkit/StatusPanels.h"
#include "qmx/toolkit/WinControl.h"

class QLabel;

namespace qmx {

class TStatusBar : public TWinControl {
    QMX_CLASS(TStatusBar, TWinControl)

public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;

    TStatusPanels* Panels() const { return panels_; }
    void SetPanels(TStatusPanels* panels) { panels_->Assign(panels); }
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simplePanel);
    const AnsiString& SimpleText() const { return simpleText_; }
    void SetSimpleText(const AnsiString& text);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool sizeGrip);
    bool AutoHint() const { return autoHint_; }
    void SetAutoHint(bool autoHint) { autoHint_ = autoHint; }

    // The Qt label that shows a panel (or, with SimplePanel, the simple text at index 0); null
    // when there is none.
    QLabel* PanelLabel(int index) const;
    // Where a panel stands, in the bar's coordinates.
    TRect PanelRect(int index) const;

protected:
    friend class TStatusPanels;
    // Shows the panels again (after any change of a panel or the collection).
    void UpdatePanels();
    void DisplayCodePageChanged(CodePage oldPage, CodePage newPage) override;
    void SizeChanged() override;
    void ApplyFont() override;

private:
    TStatusPanels* panels_ = nullptr;
    std::vector<QLabel*> labels_;
    bool simplePanel_ = false;
    AnsiString simpleText_;
    bool sizeGrip_ = true;
    bool autoHint_ = false;
};

} // namespace qmx
