/*
 * Implements the data-aware edit. The label attachment does all label work, and each override
 * calls the edit's base first and then lets the label follow. The data source is tracked through
 * free notification, so its pointer is cleared when the source is destroyed. The field name is
 * only stored, except at design time, when it may also fill the label's caption.
 */
#include "controls/QmDBEdit.h"

#include "controls/FieldDisplayLabel.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TQmDBEdit::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TQmDBEdit>("TQmDBEdit", &inherited::StaticClassInfo())
            .Property("DataField", &TQmDBEdit::DataField, &TQmDBEdit::SetDataField)
            .Property("DataSource", &TQmDBEdit::DataSource, &TQmDBEdit::SetDataSource).Type("TDataSource")
            .Property("Caption", &TQmDBEdit::Caption, &TQmDBEdit::SetCaption)
            .Property("LabelPosition", &TQmDBEdit::LabelPosition, &TQmDBEdit::SetLabelPosition).Default(lpLeft)
            .Property("LabelSpacing", &TQmDBEdit::LabelSpacing, &TQmDBEdit::SetLabelSpacing).Default(4)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TQmDBEdit);

TQmDBEdit::TQmDBEdit(TComponent* owner) : TEdit(owner) { label_.Create(); }

void TQmDBEdit::SetDataField(const AnsiString& field) {
    dataField_ = field;
    // Outside design time the caption is never touched here, so a form read at run time keeps the
    // caption it stored.
    if (!ComponentState().Contains(csDesigning)) return;
    // Only a display label that is actually found replaces the caption; an empty optional leaves
    // the current caption as it is.
    if (const std::optional<AnsiString> label = FieldDisplayLabel(dataSource_, dataField_)) SetCaption(*label);
}

void TQmDBEdit::SetDataSource(TComponent* source) {
    // Setting the same source again returns early. Otherwise the old source's free notification is
    // withdrawn before the new one is requested, so only the current source can call back on
    // removal.
    if (source == dataSource_) return;
    if (dataSource_) dataSource_->RemoveFreeNotification(this);
    dataSource_ = source;
    if (dataSource_) dataSource_->FreeNotification(this);
}

void TQmDBEdit::SetBounds(int left, int top, int width, int height) {
    TEdit::SetBounds(left, top, width, height);
    label_.Place();
}

void TQmDBEdit::SetParent(TWinControl* parent) {
    TEdit::SetParent(parent);
    label_.FollowParent();
}

void TQmDBEdit::Notification(TComponent* component, TOperation operation) {
    TEdit::Notification(component, operation);
    if (operation != opRemove) return;
    label_.ComponentRemoved(component);
    // Clearing the pointer here stops DataSource from handing out a destroyed component.
    if (component == dataSource_) dataSource_ = nullptr;
}

void TQmDBEdit::CMEnabledChanged(TMessage& message) {
    TEdit::CMEnabledChanged(message);
    label_.FollowEnabled();
}

void TQmDBEdit::CMVisibleChanged(TMessage& message) {
    TEdit::CMVisibleChanged(message);
    label_.FollowVisible();
}

} // namespace qmx
