#pragma once
// The Qt application the module's forms live in. The module uses the host's application when the
// process has one; otherwise it makes one and keeps it for the life of the process (a host that
// loads the module again finds it). The toolkit, which installs its event hook and its clean-up
// on that application, stays loaded from the first use on, whatever happens to the module.

namespace qmx {

// Raises Exception when the process has a Qt application without widgets.
void EnsureModuleApplication();

} // namespace qmx
