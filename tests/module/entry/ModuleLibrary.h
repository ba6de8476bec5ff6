#pragma once
// A module library loaded the way a host loads it: dlopen by path, GetController by name.
#include <memory>
#include <string>
#include <vector>

#include "qmx/Controller.h"

namespace qmx::test {

class ModuleLibrary {
public:
    // Raises std::runtime_error with dlerror's text when the library does not load.
    explicit ModuleLibrary(std::string path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    const std::string& Path() const { return path_; }
    // The exported symbol, or null.
    void* Symbol(const char* name) const;
    // GetController of the library; the caller owns the controller.
    std::unique_ptr<TDLLBaseController> NewController() const;

    // The library at path is mapped into the process (without loading it).
    static bool IsLoaded(const std::string& path);

private:
    std::string path_;
    void* handle_ = nullptr;
};

// Collects the notification codes a controller reports.
class NotificationLog {
public:
    // A handler for OnNotify that appends to this log.
    TControllerNotifyEvent Handler();
    const std::vector<std::int32_t>& Codes() const { return codes_; }
    void Clear() { codes_.clear(); }

private:
    std::vector<std::int32_t> codes_;
};

// The start parameters a host passes: user, company, data source, window handle, reserved.
Variant StartParams(std::int32_t hostWindow = 0);

} // namespace qmx::test
