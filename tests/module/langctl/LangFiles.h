/*
 * Creates a unique scratch folder under the system temporary directory when it is constructed, and
 * removes that folder with everything in it when it is destroyed. Copying is disabled, so only one
 * object ever removes a given folder. Write stores bytes under a name and returns the full path.
 * Path only builds a path, for files that need not exist.
 */
#pragma once
// Language files for the tests, written into a scratch folder that goes with the object.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace qmx::testing {

class LangFiles {
public:
    LangFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "langfiles-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of pattern in place, which is why pattern itself becomes the
        // folder name.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern + "/";
    }
    ~LangFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    LangFiles(const LangFiles&) = delete;
    LangFiles& operator=(const LangFiles&) = delete;

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = folder_ + name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) throw std::runtime_error("cannot write " + path);
        return path;
    }
    std::string Path(const std::string& name) const { return folder_ + name; }

private:
    std::string folder_;
};

} // namespace qmx::testing
