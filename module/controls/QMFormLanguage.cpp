// The root form's language side: its language controller, the packages of the class chain and
// single texts. Kept apart from the conversion side of the form.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "controls/QMForm.h"
#include "language/LangCommon.h"
#include "language/QmLangController.h"
#include "qmx/platform/Paths.h"
#include "qmx/toolkit/Application.h"
#include "qmx/toolkit/Rtti.h"

namespace qmx {

void TQMForm::CreateLangController() {
    langController_ = new TQmLangController(this);
    langController_->SetName("LangController");
}

void TQMForm::ForgetLangController(const TComponent* component) {
    if (component && component == langController_) langController_ = nullptr;
}

void TQMForm::DoShow() {
    if (LoadLanguageOnShow) {
        try {
            LoadFormLanguage(this);
        } catch (...) {
            Application->HandleException(this, std::current_exception());
        }
    }
    TForm::DoShow();
}

void TQMForm::LoadFormLanguage(TCustomForm* form) { LoadLanguageChain(form, true); }

void TQMForm::LoadFormLanguageBelowBase(TCustomForm* form) { LoadLanguageChain(form, false); }

void TQMForm::LoadLanguageChain(TCustomForm* form, bool includeBase) {
    if (!form || !langController_) return;
    // The form's classes below the toolkit's form classes, base classes first.
    std::vector<std::string> packages;
    for (const TClassInfo* info = &form->ClassInfo(); info; info = info->Parent) {
        if (info == &TForm::StaticClassInfo() || info == &TCustomForm::StaticClassInfo()) break;
        if (!includeBase && info == &TQMForm::StaticClassInfo()) break;
        packages.push_back(info->Name);
    }
    std::reverse(packages.begin(), packages.end());
    for (const std::string& package : packages) {
        if (!langController_) return; // freed by a load event
        langController_->SetLangPackageName(package);
        if (!platform::FileExists(langController_->LangFileName())) continue;
        // Unloaded first, so that every show reads the file as it is now.
        langController_->SetActive(false);
        langController_->SetActive(true);
        langController_->ApplyLanguage(form);
    }
}

AnsiString TQMForm::LookupLangText(std::string_view className, std::string_view key, const AnsiString& defaultText) const {
    const TDesignType designType = langController_ ? langController_->DesignType() : dtClient;
    return qmx::LookupLangText(designType, className, key, defaultText);
}

} // namespace qmx
