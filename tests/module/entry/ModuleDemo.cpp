// The module reaches its application server through the dispatch center's configuration: every
// test program of the entry runs in a demo environment of its own, made by the demo tool (so the
// host process itself loads no library of the module's world) and named by QMX_REGISTRY.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class ModuleDemoEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qmx-entry-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        const std::string command = std::string("'") + QMX_MAKE_DEMO_PATH + "' '" + root_ + "/demo' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        ::setenv("QMX_REGISTRY", (root_ + "/demo/registry.reg").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("QMX_REGISTRY");
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }

private:
    std::string root_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ModuleDemoEnvironment);

} // namespace
