#pragma once
// A form of the framework that tells its host what reaches it: its own show, hide and destroy
// handlers, InitFromHost and the host data are reported through the host object's method "Log"
// (a host object without it gets nothing). Host data becomes the form's result; data whose first
// element is "raise" raises.
#include <string>

#include "forms/BaseGene.h"

namespace qmx {

class TfrmProbe : public TfrmBaseGene {
    QMX_CLASS(TfrmProbe, TfrmBaseGene)

public:
    explicit TfrmProbe(TComponent* owner);

    bool InitFromHost(const Variant& startParams) override;

protected:
    bool ApplyHostData(const Variant& data) override;

private:
    void FormShow(TObject* sender);
    void FormHide(TObject* sender);
    void FormDestroy(TObject* sender);
    void Log(const std::string& text);
};

} // namespace qmx
