// The services' base addresses: the build's defaults and the one override
// that points both services elsewhere.

#include <gtest/gtest.h>

#include "services/ServiceAddress.h"

namespace {

// Checks which base address ServiceAddress hands out and how it escapes text for a query. An
// override, once accepted, answers for both services in live and development mode alike; without
// one the built-in bases apply. The override is static and would outlast a test, so TearDown()
// clears it with an empty string.
class ServiceAddressTest : public ::testing::Test {
protected:
    void TearDown() override { ServiceAddress::setOverride(""); }
};

TEST_F(ServiceAddressTest, BuiltInBasesAreFourDistinctAddressesAndLiveOnesUseHttps) {
    const std::string privacyLive = ServiceAddress::getBase(WebService::Privacy, false);
    const std::string privacyDev = ServiceAddress::getBase(WebService::Privacy, true);
    const std::string promoLive = ServiceAddress::getBase(WebService::CrossMarketing, false);
    const std::string promoDev = ServiceAddress::getBase(WebService::CrossMarketing, true);
    EXPECT_EQ(privacyLive.rfind("https://", 0), 0u) << privacyLive;
    EXPECT_EQ(promoLive.rfind("https://", 0), 0u) << promoLive;
    EXPECT_NE(privacyLive, privacyDev);
    EXPECT_NE(promoLive, promoDev);
    EXPECT_NE(privacyLive, promoLive);
    for (const std::string& base : {privacyLive, privacyDev, promoLive, promoDev}) {
        EXPECT_TRUE(ServiceAddress::isUsableBase(base)) << base;
        // Bases end without a slash, and the override test expects the same form.
        EXPECT_NE(base.back(), '/') << base;
    }
}

TEST_F(ServiceAddressTest, OverrideReplacesEveryBaseUntilCleared) {
    // The trailing slash is accepted but dropped: the base reads back without it.
    ASSERT_TRUE(ServiceAddress::setOverride("http://127.0.0.1:8080/"));
    for (const WebService service : {WebService::Privacy, WebService::CrossMarketing}) {
        for (const bool development : {false, true}) {
            EXPECT_EQ(ServiceAddress::getBase(service, development), "http://127.0.0.1:8080");
        }
    }
    // The built-in getter ignores the override, which gives the comparison after clearing
    // something to rest on.
    EXPECT_NE(ServiceAddress::getBuiltInBase(WebService::Privacy, false), "http://127.0.0.1:8080");
    ASSERT_TRUE(ServiceAddress::setOverride(""));
    EXPECT_EQ(ServiceAddress::getBase(WebService::Privacy, false),
              ServiceAddress::getBuiltInBase(WebService::Privacy, false));
}

TEST_F(ServiceAddressTest, AnAddressThatWouldChangeWhatIsAppendedIsRefused) {
    // A valid override is in place first, so a refusal that cleared or replaced it would show.
    ASSERT_TRUE(ServiceAddress::setOverride("https://services.test/api"));
    // Covers other schemes, a missing scheme or host, a query, a fragment, a space and a line
    // break.
    for (const char* bad :
         {"ftp://host", "file:///etc", "127.0.0.1:8080", "http://", "http:///path",
          "http://host?x=1", "http://host#top", "http://ho st", "http://host\n", "javascript:x"}) {
        EXPECT_FALSE(ServiceAddress::setOverride(bad)) << bad;
        EXPECT_EQ(ServiceAddress::getOverride(), "https://services.test/api")
            << "a refused address changed the override: " << bad;
    }
}

TEST(ServiceAddressQuery, OutsideTextStaysOneQueryValue) {
    EXPECT_EQ(ServiceAddress::queryValue("FR"), "FR");
    EXPECT_EQ(ServiceAddress::queryValue("a-b.c_d~9"), "a-b.c_d~9");
    // Left unescaped, the & would end the value and version=99 would become a second parameter.
    EXPECT_EQ(ServiceAddress::queryValue("FR&version=99"), "FR%26version%3D99");
    EXPECT_EQ(ServiceAddress::queryValue("a b/c?d#e%"), "a%20b%2Fc%3Fd%23e%25");
    // The length of 4 is given because the text starts with a NUL; each byte is escaped by itself,
    // so the two-byte é becomes %C3%A9.
    EXPECT_EQ(ServiceAddress::queryValue(std::string("\0\n\xC3\xA9", 4)), "%00%0A%C3%A9");
    EXPECT_EQ(ServiceAddress::queryValue(""), "");
}

}  // namespace
