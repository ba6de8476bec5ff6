/*
 * Loads a module library with dlopen and reaches its exports with dlsym, the way a host does.
 * NewController resolves GetController and hands its result to a unique_ptr. The destructor
 * unloads the library, so a controller should be released while its ModuleLibrary still exists.
 */
#include "ModuleLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace qmx::test {

ModuleLibrary::ModuleLibrary(std::string path) : path_(std::move(path)) {
    // RTLD_NOW resolves every symbol here, so an unresolvable one fails the load rather than a
    // later call; RTLD_LOCAL keeps the module's symbols private.
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* error = dlerror();
        throw std::runtime_error("cannot load " + path_ + ": " + (error ? error : "unknown error"));
    }
}

ModuleLibrary::~ModuleLibrary() {
    if (handle_) dlclose(handle_);
}

void* ModuleLibrary::Symbol(const char* name) const { return dlsym(handle_, name); }

std::unique_ptr<TDLLBaseController> ModuleLibrary::NewController() const {
    auto getController = reinterpret_cast<GetControllerFn>(Symbol("GetController"));
    if (!getController) throw std::runtime_error(path_ + " exports no GetController");
    return std::unique_ptr<TDLLBaseController>(getController());
}

bool ModuleLibrary::IsLoaded(const std::string& path) {
    // RTLD_NOLOAD yields a handle only for a library already mapped, and raises its reference
    // count, hence the dlclose below.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
}

TControllerNotifyEvent NotificationLog::Handler() {
    return [this](std::int32_t code, TDLLBaseController*) { codes_.push_back(code); };
}

Variant StartParams(std::int32_t hostWindow) {
    return VarArrayOf({Variant("796"), Variant("DODaza60"), Variant("DODaza60"), Variant(hostWindow), Variant("")});
}

} // namespace qmx::test
