// The host the folders below app/ reach the game through: asking for it
// before one is installed is a start-order fault that stops the program and
// names the caller; an installed host is the one answer until it goes.

#include <gtest/gtest.h>

#include "core/RunHost.h"
#include "tests/support/TestRunHost.h"

namespace {

void askWithNoHost() {
    RunHost::getInstance()->getDataManager();
}

TEST(RunHostDeathTest, AskingWithNoHostInstalledStopsAndNamesTheCaller) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(RunHost::isInstalled());
    EXPECT_DEATH(askWithNoHost(), "called by .*askWithNoHost.*run_host_test\\.cpp:[0-9]+");
}

TEST(RunHost, TheInstalledHostAnswersUntilItGoes) {
    {
        testsupport::TestRunHost host;
        ASSERT_TRUE(RunHost::isInstalled());
        EXPECT_EQ(RunHost::getInstance(), &host);
        testsupport::TestRunHost inner;
        EXPECT_EQ(RunHost::getInstance(), &inner) << "the latest host installed answers";
    }
    EXPECT_FALSE(RunHost::isInstalled()) << "a host uninstalls itself when it goes";
}

}  // namespace
