/*
 * The probe form: its constructor hooks its own show, hide and destroy handlers, and these,
 * InitFromHost and ApplyHostData each write a line through Log, which calls the host object's
 * "Log" only when the host object is a dispatch object.
 */
#include "ProbeForm.h"

#include "qmx/Dispatch.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TfrmProbe::StaticClassInfo() {
    static const TClassInfo info = TClassInfoBuilder<TfrmProbe>("TfrmProbe", &inherited::StaticClassInfo()).Build();
    return info;
}

TfrmProbe::TfrmProbe(TComponent* owner) : TfrmBaseGene(owner) {
    OnShow = TNotifyEvent(this, &TfrmProbe::FormShow);
    OnHide = TNotifyEvent(this, &TfrmProbe::FormHide);
    OnDestroy = TNotifyEvent(this, &TfrmProbe::FormDestroy);
}

bool TfrmProbe::InitFromHost(const Variant& startParams) {
    Log("init");
    return TfrmBaseGene::InitFromHost(startParams);
}

bool TfrmProbe::ApplyHostData(const Variant& data) {
    // The element at the array's own low bound decides; "raise" throws before anything is logged
    // or stored, so the result stays as it was.
    if (data[VarArrayLowBound(data, 1)] == Variant("raise")) throw Exception("probe: refused");
    Log("data");
    ResultCode = 1;
    ResultData = data;
    return true;
}

void TfrmProbe::FormShow(TObject*) { Log("form:show"); }
void TfrmProbe::FormHide(TObject*) { Log("form:hide"); }

void TfrmProbe::FormDestroy(TObject*) {
    Log("form:destroy");
    // Too late: the controller has taken the result before this handler runs.
    ResultCode = -99;
}

void TfrmProbe::Log(const std::string& text) {
    if (HostObject.IsDispatch()) CallMethod(HostObject, "Log", AnsiString(text));
}

} // namespace qmx
