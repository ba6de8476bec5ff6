#pragma once
// Registration of the framework's root form class, labels, edits (also with a lookup button),
// radio controls, bitmap check box and page control with the toolkit's class registry, for the
// form reader. Each unit also registers its class when it is linked in; the module's main block
// calls this so that the linker keeps them.
namespace qmx {

void RegisterQmControlClasses();

} // namespace qmx
