/*
 * Registers TQmLangController's published DesignType property (default dtClient) and its
 * LangPackageName property. The class derives the language file from the package name: a new name
 * becomes <folder of the design type>/<name>.Lng. The controller is unloaded only when that file
 * name differs from the current one, and it takes the location's text code page.
 */
#include "language/QmLangController.h"

#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TQmLangController::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TQmLangController>("TQmLangController", &inherited::StaticClassInfo())
            .Property("DesignType", &TQmLangController::DesignType, &TQmLangController::SetDesignType).Default(dtClient)
            .Property("LangPackageName", &TQmLangController::LangPackageName, &TQmLangController::SetLangPackageName)
            .Build();
    return info;
}

TQmLangController::TQmLangController(TComponent* owner) : TLanguageController(owner) {}

void TQmLangController::SetLangPackageName(const AnsiString& name) {
    // The same name changes nothing, not even the code page.
    if (name == langPackageName_) return;
    langPackageName_ = name;
    // The folder is looked up for the design type in effect now; changing DesignType later does
    // not recompute the file name.
    const TLanguageLocation location = GetLanguageLocation(designType_);
    const AnsiString fileName = location.Folder + name + ".Lng";
    if (fileName != LangFileName()) SetActive(false);
    SetLangFileName(fileName);
    SetTextCodePage(location.TextCodePage);
}

} // namespace qmx
