#pragma once
// TQmLangController: the language controller every framework form carries. Its package name is
// a form class name; the file is <language folder of DesignType>/<package>.Lng and its texts are
// read in the code page of that language.
#include "language/LangCommon.h"
#include "language/LanguageController.h"

namespace qmx {

class TQmLangController : public TLanguageController {
    QMX_CLASS(TQmLangController, TLanguageController)

public:
    explicit TQmLangController(TComponent* owner);

    TDesignType DesignType() const { return designType_; }
    void SetDesignType(TDesignType designType) { designType_ = designType; }

    const AnsiString& LangPackageName() const { return langPackageName_; }
    // A new name sets LangFileName from the configuration; the controller unloads when the file
    // name changes.
    void SetLangPackageName(const AnsiString& name);

private:
    TDesignType designType_ = dtClient;
    AnsiString langPackageName_;
};

} // namespace qmx
