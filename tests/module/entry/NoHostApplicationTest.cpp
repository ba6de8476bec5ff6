// A host without a Qt application of its own (this program links neither Qt nor the toolkit):
// the module makes the application and keeps it, and the module can be loaded, used and unloaded
// again and again in one process.
#include <gtest/gtest.h>

#include <vector>

#include "ModuleLibrary.h"

using namespace qmx;
using namespace qmx::test;

namespace {

using Codes = std::vector<std::int32_t>;

TEST(ModuleWithoutHostApplication, LoadsOpensClosesAndUnloadsThreeTimes) {
    ASSERT_FALSE(ModuleLibrary::IsLoaded(QMX_TOOLKIT_PATH)) << "the host itself must not bring the toolkit";
    for (int round = 1; round <= 3; ++round) {
        {
            ModuleLibrary library(QMX_KLNB07C_PATH);
            auto controller = library.NewController();
            NotificationLog log;
            controller->OnNotify = log.Handler();
            ASSERT_EQ(controller->Initialize(StartParams()), 0) << round;
            controller->SetVisible(WORDBOOL_TRUE);
            EXPECT_EQ(controller->GetVisible(), WORDBOOL_TRUE);
            EXPECT_NE(controller->GetHandle(), 0u);
            Variant info;
            EXPECT_EQ(controller->GetInfo(info), 0);
            controller.reset();
            EXPECT_EQ(log.Codes(), Codes({NOTIFY_CREATED, NOTIFY_SHOWN, NOTIFY_HIDDEN, NOTIFY_DESTROYED})) << round;
        }
        // The module is gone; the toolkit (and with it Qt and the application) stays.
        EXPECT_FALSE(ModuleLibrary::IsLoaded(QMX_KLNB07C_PATH)) << round;
        EXPECT_TRUE(ModuleLibrary::IsLoaded(QMX_TOOLKIT_PATH)) << round;
    }
}

} // namespace
