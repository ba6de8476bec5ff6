#pragma once
// TDLLBTCtrller: the controller of the module's one form. It creates the form from the class
// reference frmBaseBatchClass when the host hands over the start parameters, hooks the form's
// show, hide and destroy events to report them to the host (after the form's own handlers), and
// keeps the form's result when the form goes.
#include <cstdint>
#include <memory>

#include "entry/DLLBaseCtrller.h"
#include "qmx/toolkit/Events.h"

namespace qmx {

class TClassInfo;
class TfrmBaseGene;

// The form class the controller creates: TfrmBaseGene or a descendant. Set by the library's main
// block before the host can call anything; while it is not set, Initialize raises.
extern const TClassInfo* frmBaseBatchClass;

class TDLLBTCtrller : public TDLLBaseController {
public:
    TDLLBTCtrller();
    // Frees a form that is still held first, so that the host hears 0x130 from here.
    ~TDLLBTCtrller() override;

    WideString GetVersion() override;
    WordBool GetVisible() override;
    void SetVisible(WordBool value) override;
    HWND32 GetHandle() override;
    std::int32_t Initialize(Variant startParams) override;
    std::int32_t SetParams(Variant params) override;
    std::int32_t SetParam(std::int32_t code, Variant value) override;
    Variant ShowModal() override;
    void FreeForm() override;
    std::int32_t GetInfo(Variant& info) override;
    bool IsFormFreed() override;

    void NotifyShown(TObject* sender) override;
    void NotifyHidden(TObject* sender) override;
    void NotifyDestroyed(TObject* sender) override;
    // Calls a copy of OnNotify, so that a host may free the controller from within its handler.
    void DoNotify(std::int32_t code) override;

    // The form, from Initialize until its destroy event has run.
    TfrmBaseGene* Form = nullptr;
    // The form's own handlers, in place when the controller hooked the form.
    TNotifyEvent SavedOnShow;
    TNotifyEvent SavedOnHide;
    TNotifyEvent SavedOnDestroy;

private:
    TfrmBaseGene* CreateForm() const;
    void HookForm();
    void UnhookForm();

    // False once the controller is gone: the hooks and a notification that freed the controller
    // look at it before touching the controller again.
    std::shared_ptr<bool> alive_;
    TNotifyEvent shownHook_;
    TNotifyEvent hiddenHook_;
    TNotifyEvent destroyedHook_;
    // The form whose events are hooked, until its destroy event ran.
    TfrmBaseGene* hookedForm_ = nullptr;
};

// The unit's initialisation: makes TDLLBTCtrller the class that GetController instantiates.
void InitializeDLLBTCtrller();

} // namespace qmx
