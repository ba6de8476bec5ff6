#pragma once
// The label attached to an edit (TQmEdit, TQmDBEdit): a TLabel named "EditLabel", owned by the
// edit, with the edit as its focus control, standing beside the edit on the edit's parent. The
// edit forwards its bounds, parent, enabled state and visibility here; the label is placed
// again after each of them and after a change of its caption or of the spacing.
#include "qmx/toolkit/Label.h"

namespace qmx {

enum TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };
QMX_ENUM(TLabelPosition, "lpAbove", "lpBelow", "lpLeft", "lpRight")

class TWinControl;

class EditLabelAttachment {
public:
    explicit EditLabelAttachment(TWinControl& edit) : edit_(edit) {}
    EditLabelAttachment(const EditLabelAttachment&) = delete;
    EditLabelAttachment& operator=(const EditLabelAttachment&) = delete;

    // Creates the label; the edit calls it once from its constructor.
    void Create();
    // Null once the label has been destroyed.
    TLabel* Label() const { return label_; }

    AnsiString Caption() const;
    void SetCaption(const AnsiString& caption);
    TLabelPosition Position() const { return position_; }
    void SetPosition(TLabelPosition position);
    int Spacing() const { return spacing_; }
    // Negative values are ignored.
    void SetSpacing(int spacing);

    // Puts the label where Position and Spacing say, relative to the edit's bounds.
    void Place();
    void FollowParent();
    void FollowEnabled();
    void FollowVisible();
    // The edit was told that component goes: forget it when it is the label.
    void ComponentRemoved(const TComponent* component);

private:
    TWinControl& edit_;
    TLabel* label_ = nullptr;
    TLabelPosition position_ = lpLeft;
    int spacing_ = 4;
};

} // namespace qmx
