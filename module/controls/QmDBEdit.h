#pragma once
// TQmDBEdit: the data-aware edit with an attached label, as TQmEdit. The toolkit has no data
// layer, so the edit is a plain edit that keeps DataSource and DataField for the framework's
// generic treatment (they are published, so the RTTI finds them); it moves no data. While the
// form is designed, setting DataField takes the field's display label as Caption.
#include "controls/EditLabelAttachment.h"
#include "qmx/toolkit/Edit.h"

namespace qmx {

class TQmDBEdit : public TEdit {
    QMX_CLASS(TQmDBEdit, TEdit)

public:
    explicit TQmDBEdit(TComponent* owner);

    TLabel* EditLabel() const { return label_.Label(); }

    const AnsiString& DataField() const { return dataField_; }
    void SetDataField(const AnsiString& field);
    TComponent* DataSource() const { return dataSource_; }
    void SetDataSource(TComponent* source);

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
    AnsiString dataField_;
    TComponent* dataSource_ = nullptr;
};

} // namespace qmx
