#pragma once
// TQmEdit: an edit with an attached label (EditLabel). The published Caption is the label's
// text, not the edit's; LabelPosition and LabelSpacing place the label beside the edit, and the
// label follows the edit's bounds, parent, enabled state and visibility.
#include "controls/EditLabelAttachment.h"
#include "qmx/toolkit/Edit.h"

namespace qmx {

class TQmEdit : public TEdit {
    QMX_CLASS(TQmEdit, TEdit)

public:
    explicit TQmEdit(TComponent* owner);

    // Null once the label has been destroyed.
    TLabel* EditLabel() const { return label_.Label(); }

    // The label's caption (hides the control's Caption, which is the edit's text).
    AnsiString Caption() const { return label_.Caption(); }
    void SetCaption(const AnsiString& caption) { label_.SetCaption(caption); }
    TLabelPosition LabelPosition() const { return label_.Position(); }
    void SetLabelPosition(TLabelPosition position) { label_.SetPosition(position); }
    int LabelSpacing() const { return label_.Spacing(); }
    void SetLabelSpacing(int spacing) { label_.SetSpacing(spacing); }

    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void CMEnabledChanged(TMessage& message) override;
    void CMVisibleChanged(TMessage& message) override;

private:
    EditLabelAttachment label_{*this};
};

} // namespace qmx
