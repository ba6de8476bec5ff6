/*
 * Loads a module library by path, looks up its GetController export and records the file the
 * loader resolved. The destructor unloads the library, and with copying deleted each load is freed
 * only once.
 */
#include "LoadedModule.h"

namespace qmx::host {

LoadedModule::LoadedModule(const std::string& path) {
    handle_ = platform::LoadLibraryFrom(path, nullptr);
    if (!handle_) throw Exception("cannot load " + path + ": " + platform::LastLibraryError());
    getController_ = reinterpret_cast<GetControllerFn>(platform::GetProcAddress(handle_, "GetController"));
    if (!getController_) {
        // The reason is read before FreeLibrary, which could otherwise replace the loader's last
        // error.
        const std::string reason = platform::LastLibraryError();
        platform::FreeLibrary(handle_);
        throw Exception(path + " is no module library: " + reason);
    }
    fileName_ = platform::GetModuleFileName(reinterpret_cast<const void*>(getController_));
}

LoadedModule::~LoadedModule() { platform::FreeLibrary(handle_); }

} // namespace qmx::host
