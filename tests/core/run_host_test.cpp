// The hosts the folders below app/ reach the game through: asking for one
// before it is installed is a start-order fault that stops the program and
// names the interface and the caller; an installed host is the one answer
// until it goes, and the game's one object is all three at once.

#include <gtest/gtest.h>

#include "core/FieldHost.h"
#include "core/HudHost.h"
#include "core/RunHost.h"
#include "core/StoreHost.h"
#include "tests/support/TestRunHost.h"

namespace {

void askTheFieldHostWithNoHost() {
    FieldHost::getInstance()->getDataManager();
}
void askTheHudHostWithNoHost() {
    HudHost::getInstance()->getDataManager();
}
void askTheStoreHostWithNoHost() {
    StoreHost::getInstance()->getDataManager();
}

TEST(RunHostDeathTest, AskingWithNoHostInstalledStopsAndNamesTheCaller) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(FieldHost::isInstalled());
    ASSERT_FALSE(HudHost::isInstalled());
    ASSERT_FALSE(StoreHost::isInstalled());
    EXPECT_DEATH(askTheFieldHostWithNoHost(),
                 "FieldHost::getInstance\\(\\) called by .*askTheFieldHostWithNoHost.*"
                 "run_host_test\\.cpp:[0-9]+");
    EXPECT_DEATH(askTheHudHostWithNoHost(),
                 "HudHost::getInstance\\(\\) called by .*askTheHudHostWithNoHost.*"
                 "run_host_test\\.cpp:[0-9]+");
    EXPECT_DEATH(askTheStoreHostWithNoHost(),
                 "StoreHost::getInstance\\(\\) called by .*askTheStoreHostWithNoHost.*"
                 "run_host_test\\.cpp:[0-9]+");
}

TEST(RunHost, TheInstalledHostAnswersUntilItGoes) {
    {
        testsupport::TestRunHost host;
        ASSERT_TRUE(FieldHost::isInstalled());
        EXPECT_EQ(FieldHost::getInstance(), &host);
        EXPECT_EQ(HudHost::getInstance(), &host);
        EXPECT_EQ(StoreHost::getInstance(), &host);
        testsupport::TestRunHost inner;
        EXPECT_EQ(FieldHost::getInstance(), &inner) << "the latest host installed answers";
        EXPECT_EQ(StoreHost::getInstance(), &inner);
    }
    EXPECT_FALSE(FieldHost::isInstalled()) << "a host uninstalls itself when it goes";
    EXPECT_FALSE(HudHost::isInstalled());
    EXPECT_FALSE(StoreHost::isInstalled());
}

// A narrow host stands alone: a test of the store installs only what the
// store asks, and the other slots stay empty.
class StoreOnly : public StoreHost {
public:
    StoreOnly() { StoreHost::install(this); }
    DataManager* getDataManager() const override { return nullptr; }
};

TEST(RunHost, ANarrowHostFillsOnlyItsOwnSlot) {
    {
        StoreOnly host;
        EXPECT_EQ(StoreHost::getInstance(), &host);
        EXPECT_FALSE(FieldHost::isInstalled());
        EXPECT_FALSE(HudHost::isInstalled());
    }
    EXPECT_FALSE(StoreHost::isInstalled());
}

}  // namespace
