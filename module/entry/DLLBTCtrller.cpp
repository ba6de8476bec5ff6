#include "entry/DLLBTCtrller.h"

#include <QWidget>

#include "entry/DLLFunc.h"
#include "entry/ModuleApplication.h"
#include "forms/BaseGene.h"
#include "qmx/CodePage.h"
#include "qmx/platform/Library.h"
#include "qmx/toolkit/Rtti.h"

namespace qmx {

const TClassInfo* frmBaseBatchClass = nullptr;

namespace {

// An address inside this library, to ask for the library's file.
const char moduleAnchor = 0;

constexpr std::int32_t kModalCancel = 2;
constexpr std::int32_t kSetParamCommandCode = 5;

} // namespace

TDLLBTCtrller::TDLLBTCtrller() : alive_(std::make_shared<bool>(true)) {
    // The hooks hold the controller weakly: a form that outlives it (its hooks could not be
    // taken back) reaches nothing.
    const std::weak_ptr<bool> token = alive_;
    auto alive = [token] {
        const auto flag = token.lock();
        return flag && *flag;
    };
    shownHook_ = TNotifyEvent(nullptr, [this, alive](TObject* sender) {
        if (alive()) NotifyShown(sender);
    });
    hiddenHook_ = TNotifyEvent(nullptr, [this, alive](TObject* sender) {
        if (alive()) NotifyHidden(sender);
    });
    destroyedHook_ = TNotifyEvent(nullptr, [this, alive](TObject* sender) {
        if (!alive()) return;
        if (sender == hookedForm_) hookedForm_ = nullptr;
        NotifyDestroyed(sender);
    });
}

TDLLBTCtrller::~TDLLBTCtrller() {
    try {
        if (Form) FreeForm();
    } catch (...) {
        // Nothing may leave a destructor; freeing a form hands its own errors to the application.
    }
    *alive_ = false;
    // A form that was not freed here (it is being destroyed already, or the host reported its
    // end by hand) gets its own handlers back.
    if (hookedForm_) UnhookForm();
}

TfrmBaseGene* TDLLBTCtrller::CreateForm() const {
    if (!frmBaseBatchClass->Factory)
        throw Exception("QMX DLL Internal Error :\rClass \"" + frmBaseBatchClass->Name + "\" cannot be created");
    TComponent* component = frmBaseBatchClass->Factory(nullptr);
    auto* form = dynamic_cast<TfrmBaseGene*>(component);
    if (!form) {
        delete component;
        throw Exception("QMX DLL Internal Error :\rClass \"" + frmBaseBatchClass->Name +
                        "\" is no descendant of TfrmBaseGene");
    }
    return form;
}

std::int32_t TDLLBTCtrller::Initialize(Variant startParams) {
    if (!Form) {
        if (!frmBaseBatchClass)
            throw Exception("QMX DLL Internal Error :\rNot Assign \"frmBaseBatchClass\" varible");
        EnsureModuleApplication();
        Form = CreateForm();
        Form->SetModuleFile(platform::GetModuleFileName(&moduleAnchor));
        Form->HostObject = HostObject;
        // The controller is no toolkit object, so it cannot be the sender.
        NotifyCreated(nullptr);
        // The host may have freed the form from its notification.
        if (!Form) return -1;
    }
    HookForm();
    return Form->InitFromHost(startParams) ? 0 : -1;
}

void TDLLBTCtrller::HookForm() {
    // A form hooked already keeps the handlers saved the first time: saving the hooks themselves
    // would make them call themselves.
    if (!(Form->OnShow == shownHook_)) {
        SavedOnShow = Form->OnShow;
        Form->OnShow = shownHook_;
    }
    if (!(Form->OnHide == hiddenHook_)) {
        SavedOnHide = Form->OnHide;
        Form->OnHide = hiddenHook_;
    }
    if (!(Form->OnDestroy == destroyedHook_)) {
        SavedOnDestroy = Form->OnDestroy;
        Form->OnDestroy = destroyedHook_;
    }
    hookedForm_ = Form;
}

void TDLLBTCtrller::UnhookForm() {
    TfrmBaseGene* form = hookedForm_;
    hookedForm_ = nullptr;
    if (form->OnShow == shownHook_) form->OnShow = SavedOnShow;
    if (form->OnHide == hiddenHook_) form->OnHide = SavedOnHide;
    if (form->OnDestroy == destroyedHook_) form->OnDestroy = SavedOnDestroy;
}

WideString TDLLBTCtrller::GetVersion() {
    if (!Form) return {};
    return AnsiToWide(Form->ModuleVersion, SystemAnsiCodePage());
}

WordBool TDLLBTCtrller::GetVisible() { return Form && Form->Visible() ? WORDBOOL_TRUE : WORDBOOL_FALSE; }

void TDLLBTCtrller::SetVisible(WordBool value) {
    if (!Form) return;
    Form->SetVisible(value != WORDBOOL_FALSE);
    // The host's notification may have freed the form.
    if (value == WORDBOOL_FALSE || !Form) return;
    // The window system may have minimised the window without the form knowing.
    const QWidget* window = Form->Widget();
    if (Form->WindowState() == wsMinimized || (window && window->isMinimized())) Form->SetWindowState(wsNormal);
    Form->BringToFront();
}

HWND32 TDLLBTCtrller::GetHandle() { return Form ? static_cast<HWND32>(Form->Handle()) : 0; }

std::int32_t TDLLBTCtrller::SetParams(Variant params) {
    if (!Form || !VarIsArray(params)) return -1;
    try {
        Form->ApplyHostParams(params);
        return 0;
    } catch (...) {
        return -1;
    }
}

std::int32_t TDLLBTCtrller::SetParam(std::int32_t code, Variant value) {
    if (!Form || code != kSetParamCommandCode) return -1;
    try {
        Form->ApplyHostParams(VarArrayOf({Variant(false), std::move(value)}));
        return 0;
    } catch (...) {
        return -1;
    }
}

Variant TDLLBTCtrller::ShowModal() {
    if (!Form) return Variant(kModalCancel);
    return Variant(static_cast<std::int32_t>(Form->ShowModal()));
}

void TDLLBTCtrller::FreeForm() {
    if (!Form || Form->ComponentState().Contains(csDestroying)) return;
    TfrmBaseGene* doomed = Form;
    delete doomed;
    // Its destroy event cleared Form, unless the form's handlers were changed behind the
    // controller's back; then it is cleared here. A form the host made anew meanwhile stays.
    if (Form == doomed) Form = nullptr;
    if (hookedForm_ == doomed) hookedForm_ = nullptr;
}

std::int32_t TDLLBTCtrller::GetInfo(Variant& info) {
    if (!Form) return -1;
    Variant result = VarArrayCreate({ArrayBound{0, 3}});
    result[0] = Variant(Form->UserId);
    result[1] = Variant(Form->CompanyId);
    result[2] = Variant(Form->ProgramCode);
    result[3] = Variant(Form->ProgramName);
    info = std::move(result);
    return 0;
}

bool TDLLBTCtrller::IsFormFreed() { return Form == nullptr; }

void TDLLBTCtrller::NotifyShown(TObject* sender) {
    if (SavedOnShow) SavedOnShow(sender);
    TDLLBaseController::NotifyShown(sender);
}

void TDLLBTCtrller::NotifyHidden(TObject* sender) {
    if (SavedOnHide) SavedOnHide(sender);
    TDLLBaseController::NotifyHidden(sender);
}

void TDLLBTCtrller::NotifyDestroyed(TObject* sender) {
    const std::shared_ptr<bool> alive = alive_;
    struct ForgetForm {
        TDLLBTCtrller* controller;
        const std::shared_ptr<bool>& alive;
        ~ForgetForm() {
            if (*alive) controller->Form = nullptr;
        }
    } forget{this, alive};
    if (!Form) return;
    ResultCode = Form->ResultCode;
    ResultData = Form->ResultData;
    if (SavedOnDestroy) SavedOnDestroy(sender);
    TDLLBaseController::NotifyDestroyed(sender);
}

void TDLLBTCtrller::DoNotify(std::int32_t code) {
    const TControllerNotifyEvent handler = OnNotify;
    if (handler) handler(code, this);
}

void InitializeDLLBTCtrller() {
    DLLControllerClass = []() -> TDLLBaseController* { return new TDLLBTCtrller(); };
}

} // namespace qmx
