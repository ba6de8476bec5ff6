// A host that ends its Qt application while the module's form is still open: the form goes
// with the application (reporting its end to the host), never after it.
//
// The host runs in a child process that ends with _Exit right after: the sanitizers' leak check
// at a normal exit trips over the thread-local storage of a process that ended its Qt
// application and unloaded a library, whatever the library did.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ModuleLibrary.h"

using namespace qmx;
using namespace qmx::test;

namespace {

using Codes = std::vector<std::int32_t>;

// Exit status 0 when the host heard the form's end with its application's, and nothing after.
[[noreturn]] void EndApplicationWithOpenForm() {
    int argc = 1;
    char program[] = "module_entry_append_test";
    char* argv[] = {program, nullptr};
    auto application = std::make_unique<QApplication>(argc, argv);
    ModuleLibrary library(QMX_KLNB07C_PATH);
    auto controller = library.NewController();
    NotificationLog log;
    controller->OnNotify = log.Handler();
    if (controller->Initialize(StartParams()) != 0) std::_Exit(2);
    controller->SetVisible(WORDBOOL_TRUE);

    application.reset();
    const Codes expected{NOTIFY_CREATED, NOTIFY_SHOWN, NOTIFY_HIDDEN, NOTIFY_DESTROYED};
    const bool endedWithApplication = log.Codes() == expected && controller->IsFormFreed();
    controller.reset();
    const bool nothingAfter = log.Codes() == expected;
    for (const std::int32_t code : log.Codes()) std::fprintf(stderr, "notification 0x%X\n", static_cast<unsigned>(code));
    std::fflush(stderr);
    std::_Exit(endedWithApplication && nothingAfter ? 0 : 1);
}

TEST(ModuleWhenTheHostsApplicationEnds, TheOpenFormGoesFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(EndApplicationWithOpenForm(), ::testing::ExitedWithCode(0), "");
}

} // namespace
