#pragma once
// TQMForm: the root of every form of the framework. It carries the code converter (QmConverter)
// and the language controller (LangController) and, on creation, prepares its components for
// the interface's code page:
// - ImeName of every owned component is cleared (the system's input method applies);
// - on an English interface (UICodePage "437") every owned component with a Font gets
//   character set 134 and "Tahoma";
// - a button glyph holding one image is widened to two: the picture and its engraved disabled
//   look (speed buttons, bitmap buttons, the lookup button of a TQmBtnDBEdit and the list,
//   delete and clear buttons of a TSelectPanel).
// When shown it applies the language files of its class chain (LoadLanguageOnShow). The
// interface is converted once, when a descendant asks (ConvertInterfaceOnce).
//
// The form resources of the class chain are read by the descendant that has them, before
// AfterConstruction runs the creation rules.
#include <string_view>

#include "qmx/toolkit/Dialogs.h"
#include "qmx/toolkit/Form.h"

namespace qmx {

class TCodeConverter;
class TQmLangController;

class TQMForm : public TForm {
    QMX_CLASS(TQMForm, TForm)

public:
    // Creates QmConverter (which reads the client configuration and may raise when the
    // translator library is needed and cannot be bound) and LangController (inactive).
    explicit TQMForm(TComponent* owner);
    ~TQMForm() override;

    // Null once the component has been freed.
    TCodeConverter* QmConverter() const { return converter_; }
    TQmLangController* LangController() const { return langController_; }

    // Set by the first ConvertInterfaceOnce.
    bool InterfaceConverted = false;
    // Each show applies the language files of the class chain.
    bool LoadLanguageOnShow = true;

    // Applies the language package of each class of form's chain, base classes first, from the
    // class below the toolkit's form class down to the form's own class. A package whose file
    // does not exist is skipped; a file that exists but cannot be read raises
    // LanguageControllerError and stops the walk.
    virtual void LoadFormLanguage(TCustomForm* form);
    // As LoadFormLanguage, without the packages of TQMForm itself.
    virtual void LoadFormLanguageBelowBase(TCustomForm* form);

    // The first call converts the whole form through QmConverter; later calls do nothing.
    void ConvertInterfaceOnce();
    // QmConverter's message dialog: captioned like the form, with the interface's font; 0 for
    // an empty text.
    TModalResult ShowConvertedDialog(const AnsiString& text, TMsgDlgType dialogType, TMsgDlgButtons buttons);
    // QmConverter's code pages ("936" without a converter).
    AnsiString SystemCodePage() const;
    AnsiString UICodePage() const;
    // The Msg text of key in the language file of className, or the default: defaultText, first
    // converted for the interface (ConvertUIValue) when convertDefault is set.
    void GetLangString(std::string_view className, std::string_view key, AnsiString& text, bool convertDefault,
                       const AnsiString& defaultText);

protected:
    // The creation rules for every component the form owns, then OnCreate.
    void DoCreate() override;
    // The language packages (LoadLanguageOnShow), then OnShow. A package that cannot be read
    // goes to the application's error handler; the form is shown all the same.
    void DoShow() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ApplyCreationRules(TComponent* component, bool englishInterface);
    // The language side (QMFormLanguage.cpp).
    void CreateLangController();
    void ForgetLangController(const TComponent* component);
    void LoadLanguageChain(TCustomForm* form, bool includeBase);
    AnsiString LookupLangText(std::string_view className, std::string_view key, const AnsiString& defaultText) const;

    TCodeConverter* converter_ = nullptr;
    TQmLangController* langController_ = nullptr;
};

} // namespace qmx
