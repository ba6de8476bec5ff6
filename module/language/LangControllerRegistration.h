#pragma once
// Registers TLanguageController and TQmLangController with the toolkit's class registry, so
// that form resources can create them. The module's main block calls it once; calling it again
// does no harm.
namespace qmx {

void RegisterLangControllerClasses();

} // namespace qmx
