#pragma once
// TLanguageController: a component on a form that loads one language file (LangFileName) and
// hands out the reader that applies it (GetReader()->ApplyLanguage(form)). Active is true
// exactly while a document with a root element is loaded:
//
//   controller->SetLangFileName(folder + "TfrmMain.Lng");
//   controller->SetActive(true);                 // LanguageControllerError when unreadable
//   controller->GetReader()->ApplyLanguage(form);
//
// A form resource that stores Active = True activates in Loaded, after all properties are read.
#include <memory>

#include "language/LangReader.h"
#include "qmx/platform/XmlDom.h"
#include "qmx/toolkit/Component.h"

namespace qmx {

class TStringList;
class TStrings;

class TLanguageController : public TComponent {
    QMX_CLASS(TLanguageController, TComponent)

public:
    explicit TLanguageController(TComponent* owner);
    ~TLanguageController() override;

    const AnsiString& LangFileName() const { return langFileName_; }
    void SetLangFileName(const AnsiString& fileName) { langFileName_ = fileName; }
    // The code page the file's texts are read into; the system ANSI code page unless set.
    CodePage TextCodePage() const { return textCodePage_; }
    void SetTextCodePage(CodePage codePage) { textCodePage_ = codePage; }

    bool Active() const { return reader_ != nullptr; }
    // True: loads LangFileName (LanguageControllerError "Cannot Find File !" without a name, or
    // with the parser's reason); false: unloads. No change, no events.
    void SetActive(bool active);

    // Names of components that are not looked up (trimmed, without regard to case); a change is
    // handed on to an active reader at once.
    TStrings* ExcludeControls() const;
    // Copies the lines; null empties the list.
    void SetExcludeControls(TStrings* names);

    // The reader of the loaded document; LanguageControllerError "No active LanguageController!"
    // while inactive.
    TLangReader* GetReader() const;
    // GetReader()->ApplyLanguage(component).
    void ApplyLanguage(TComponent* component) const;
    // The loaded document; one without root element while inactive.
    const platform::XmlDocument& Document() const { return document_; }

    void Loaded() override;

    TNotifyEvent BeforeOpen;
    TNotifyEvent AfterOpen;
    TNotifyEvent BeforeClose;
    TNotifyEvent AfterClose;
    TLoadComponentEvent BeforeLoadComponent;
    TLoadComponentEvent AfterLoadComponent;

protected:
    virtual void DoBeforeOpen();
    virtual void DoAfterOpen();
    virtual void DoBeforeClose();
    virtual void DoAfterClose();
    virtual void DoBeforeLoadComponent(TComponent* component, const platform::XmlNode& element);
    virtual void DoAfterLoadComponent(TComponent* component, const platform::XmlNode& element);

private:
    void Open();
    void Close();
    void Unload();
    void ExcludeControlsChanged(TObject* sender);

    AnsiString langFileName_;
    CodePage textCodePage_;
    platform::XmlDocument document_;
    std::unique_ptr<TLangReader> reader_;
    TStringList* exclude_ = nullptr;
    bool streamedActive_ = false;
};

} // namespace qmx
