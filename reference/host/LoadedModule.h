#pragma once
// A module library loaded by path, as the host shell loads it, and unloaded when this goes.
#include <string>

#include "qmx/Controller.h"
#include "qmx/platform/Library.h"

namespace qmx::host {

class LoadedModule {
public:
    // Raises Exception naming the library and the loader's reason when it does not load or does
    // not export GetController.
    explicit LoadedModule(const std::string& path);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    // A new controller the caller owns; errors of the library's GetController pass through.
    TDLLBaseController* GetController() const { return getController_(); }
    // The library's file as the loader found it.
    const std::string& FileName() const { return fileName_; }

private:
    platform::HMODULE handle_ = nullptr;
    GetControllerFn getController_ = nullptr;
    std::string fileName_;
};

} // namespace qmx::host
