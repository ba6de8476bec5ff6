/*
 * Hands the class infos of both controllers to the toolkit's class registry through
 * RegisterClasses.
 */
#include "language/LangControllerRegistration.h"

#include "language/QmLangController.h"

namespace qmx {

QMX_REGISTER_CLASS(TLanguageController);
QMX_REGISTER_CLASS(TQmLangController);

void RegisterLangControllerClasses() {
    RegisterClasses({&TLanguageController::StaticClassInfo(), &TQmLangController::StaticClassInfo()});
}

} // namespace qmx
