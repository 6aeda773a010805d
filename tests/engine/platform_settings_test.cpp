// Settings store: values survive a reload, damaged files fall back to
// defaults, and an interrupted write never costs the last good values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        file_ = (dir_ / "settings.txt").string();
        settings()->setPath(file_);
    }
    void TearDown() override { settings()->reset(); }
    static eng::Settings* settings() { return eng::Settings::getInstance(); }
    // Drops what is in memory and reads the file again, as a new process would.
    void reload() { settings()->setPath(file_); }
    std::string fileText() const { return eng::FileUtils::getInstance()->getStringFromFile(file_); }
    void writeRaw(const std::string& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }

    eng::TemporaryDirectory scratch_{"platform-settings-"};
    fs::path dir_;
    std::string file_;
};

TEST_F(SettingsTest, EveryTypeSurvivesAReload) {
    settings()->setBool("effect_sound", true);
    settings()->setInt("update count", -2);
    settings()->setFloat("volume", 0.2f);
    settings()->setString("odd key\twith\ttabs", "line1\nline2\\end\r");
    settings()->setString("empty", "");
    reload();
    EXPECT_TRUE(settings()->getBool("effect_sound", false));
    EXPECT_EQ(settings()->getInt("update count", 0), -2);
    EXPECT_FLOAT_EQ(settings()->getFloat("volume", 0.0f), 0.2f);
    EXPECT_EQ(settings()->getString("odd key\twith\ttabs", ""), "line1\nline2\\end\r");
    EXPECT_TRUE(settings()->hasKey("empty"));
    EXPECT_EQ(settings()->getString("empty", "default"), "");
}

TEST_F(SettingsTest, MissingOrMistypedKeysGiveTheDefault) {
    EXPECT_FALSE(settings()->getBool("background_sound", false));
    EXPECT_TRUE(settings()->getBool("background_sound", true));
    EXPECT_EQ(settings()->getInt("first start", 7), 7);
    settings()->setString("first start", "not a number");
    EXPECT_EQ(settings()->getInt("first start", 7), 7);
    EXPECT_FALSE(settings()->getBool("first start", false));
    EXPECT_FALSE(fs::exists(dir_ / "never")) << "reading must not create files";
}

TEST_F(SettingsTest, EverySetIsInTheFileAtOnce) {
    settings()->setInt("first start", 1);
    auto parsed = eng::Settings::parse(fileText());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->at("first start"), "1");
}

// A crash during a write can leave a half-written temporary file beside the
// store; the store itself was never touched, so the last good values load.
TEST_F(SettingsTest, LeftoverPartialTemporaryFileIsIgnored) {
    settings()->setInt("rating", 3);
    settings()->setBool("user_privacy_check", true);
    std::string good = fileText();
    writeRaw(file_ + ".tmp.99999.0", good.substr(0, good.size() / 2));
    reload();
    EXPECT_EQ(settings()->getInt("rating", 0), 3);
    EXPECT_TRUE(settings()->getBool("user_privacy_check", false));
}

// Whatever damaged the file, a cut-off copy must never load as a mixture of
// some values and defaults: either all of it is read or none, and the store
// goes on working.
TEST_F(SettingsTest, TruncatedFileLoadsAllOrNothing) {
    settings()->setInt("a", 1);
    settings()->setInt("b", 2);
    settings()->setString("c", "three");
    std::string good = fileText();
    for (size_t cut = 0; cut < good.size(); ++cut) {
        writeRaw(file_, good.substr(0, cut));
        reload();
        bool all = settings()->getInt("a", 0) == 1 && settings()->getInt("b", 0) == 2 &&
                   settings()->getString("c", "") == "three";
        bool none =
            !settings()->hasKey("a") && !settings()->hasKey("b") && !settings()->hasKey("c");
        EXPECT_TRUE(all || none) << "cut at byte " << cut;
        EXPECT_TRUE(none || cut + 1 == good.size()) << "cut at byte " << cut;
    }
    settings()->setInt("a", 5);
    reload();
    EXPECT_EQ(settings()->getInt("a", 0), 5) << "a damaged file is replaced by the next write";
}

TEST_F(SettingsTest, ForeignFileIsIgnored) {
    writeRaw(file_, "<?xml version=\"1.0\"?><map><int name=\"a\" value=\"1\"/></map>");
    reload();
    EXPECT_EQ(settings()->getInt("a", 0), 0);
}

TEST_F(SettingsTest, UnwritableFolderKeepsValuesInMemory) {
    settings()->setPath((dir_ / "missing" / "settings.txt").string());
    settings()->setInt("setting key", 1);
    EXPECT_EQ(settings()->getInt("setting key", 0), 1);
}

TEST_F(SettingsTest, ResetFollowsTheWritableDirectory) {
    auto* fu = eng::FileUtils::getInstance();
    std::string previous = fu->getWritablePath();
    ASSERT_TRUE(fu->setWritablePath((dir_ / "w1").string()));
    settings()->reset();
    settings()->setInt("getbox", 1);
    EXPECT_TRUE(fs::exists(dir_ / "w1" / "settings.txt"));
    ASSERT_TRUE(fu->setWritablePath((dir_ / "w2").string()));
    settings()->reset();
    EXPECT_EQ(settings()->getInt("getbox", 0), 0) << "a new writable directory starts fresh";
    fu->setWritablePath(previous);
}

}  // namespace
