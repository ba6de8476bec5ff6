/*
 * A component that loads a language file and hands out a TLangReader for it. Setting Active opens
 * or closes it; while the form is streamed, the value is only kept and Loaded applies it. Open
 * replaces any loaded document and builds the reader with the controller's own dispatch methods as
 * load events. ApplyLanguage raises until a reader exists.
 */
#include "language/LanguageController.h"

#include "language/LanguageControllerError.h"
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/StringList.h"

namespace qmx {

const TClassInfo& TLanguageController::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TLanguageController>("TLanguageController", &inherited::StaticClassInfo())
            .Property("ExcludeControls", &TLanguageController::ExcludeControls, &TLanguageController::SetExcludeControls)
            .Property("Active", &TLanguageController::Active, &TLanguageController::SetActive).Default(false)
            .Property("BeforeOpen", &TLanguageController::BeforeOpen)
            .Property("AfterOpen", &TLanguageController::AfterOpen)
            .Property("BeforeClose", &TLanguageController::BeforeClose)
            .Property("AfterClose", &TLanguageController::AfterClose)
            .Property("BeforeLoadComponent", &TLanguageController::BeforeLoadComponent).Type("TLoadComponentEvent")
            .Property("AfterLoadComponent", &TLanguageController::AfterLoadComponent).Type("TLoadComponentEvent")
            .Build();
    return info;
}

TLanguageController::TLanguageController(TComponent* owner)
    : TComponent(owner), textCodePage_(SystemAnsiCodePage()), exclude_(new TStringList) {
    // Every change of the list goes on to an open reader, which takes its own copy of the names.
    exclude_->OnChange = TNotifyEvent(this, &TLanguageController::ExcludeControlsChanged);
}

TLanguageController::~TLanguageController() {
    // Freed with its form: the document goes without events, the form's handlers may be gone.
    reader_.reset();
    delete exclude_;
}

TStrings* TLanguageController::ExcludeControls() const { return exclude_; }

void TLanguageController::SetExcludeControls(TStrings* names) {
    // Assigning the list to itself would leave it unchanged, so that case is skipped.
    if (names == exclude_) return;
    if (names) exclude_->Assign(names);
    else exclude_->Clear();
    // Assign and Clear report through OnChange; an empty list cleared again does not.
    ExcludeControlsChanged(this);
}

void TLanguageController::ExcludeControlsChanged(TObject*) {
    if (reader_) reader_->SetExcludeControls(exclude_);
}

void TLanguageController::SetActive(bool active) {
    // While streaming, the value is only kept; Loaded applies it after streaming ends.
    if (ComponentState().Contains(csLoading)) {
        streamedActive_ = active;
        return;
    }
    if (active == Active()) return;
    if (active) Open();
    else Close();
}

void TLanguageController::Loaded() {
    TComponent::Loaded();
    if (streamedActive_) {
        // Cleared before opening so that the kept value is used only once.
        streamedActive_ = false;
        SetActive(true);
    }
}

void TLanguageController::Open() {
    DoBeforeOpen();
    // The old document goes before the new one is read, so a failed Open leaves the controller
    // closed, with BeforeOpen fired and AfterOpen not.
    Unload();
    if (langFileName_.empty()) throw LanguageControllerError(CannotFindFileText(langFileName_));
    platform::XmlDocument document;
    if (!document.Load(langFileName_) || document.DocumentElement().IsNull()) {
        const AnsiString& reason = document.ParseError();
        // Without a parse error message, the failure is reported as a missing file.
        throw LanguageControllerError(reason.empty() ? CannotFindFileText(langFileName_) : reason);
    }
    document_ = document;
    // The reader calls the Do methods rather than the handlers themselves, so handlers assigned
    // after Open are still reached.
    reader_ = std::make_unique<TLangReader>(
        document_, exclude_, TLoadComponentEvent(this, &TLanguageController::DoBeforeLoadComponent),
        TLoadComponentEvent(this, &TLanguageController::DoAfterLoadComponent), textCodePage_);
    DoAfterOpen();
}

void TLanguageController::Close() {
    // Close fires its events even when nothing is open.
    DoBeforeClose();
    Unload();
    DoAfterClose();
}

void TLanguageController::Unload() {
    reader_.reset();
    document_ = platform::XmlDocument();
}

TLangReader* TLanguageController::GetReader() const {
    // This message comes whenever no reader exists: Open was never called, it failed, or Close
    // ran.
    if (!reader_) throw LanguageControllerError(AnsiString(kLangNoActiveController));
    return reader_.get();
}

void TLanguageController::ApplyLanguage(TComponent* component) const { GetReader()->ApplyLanguage(component); }

void TLanguageController::DoBeforeOpen() {
    if (BeforeOpen) BeforeOpen(this);
}
void TLanguageController::DoAfterOpen() {
    if (AfterOpen) AfterOpen(this);
}
void TLanguageController::DoBeforeClose() {
    if (BeforeClose) BeforeClose(this);
}
void TLanguageController::DoAfterClose() {
    if (AfterClose) AfterClose(this);
}
void TLanguageController::DoBeforeLoadComponent(TComponent* component, const platform::XmlNode& element) {
    if (BeforeLoadComponent) BeforeLoadComponent(component, element);
}
void TLanguageController::DoAfterLoadComponent(TComponent* component, const platform::XmlNode& element) {
    if (AfterLoadComponent) AfterLoadComponent(component, element);
}

} // namespace qmx
