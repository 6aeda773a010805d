// Settings store: values survive a reload, damaged files fall back to
// defaults, and an interrupted write never costs the last good values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// Runs the process-wide settings store against a file in a scratch folder that each test gets
// anew. A test writes through the setters or plants file contents itself, calls reload() to make
// the store read the disk again, then compares the values. Many tests also look at the file's
// bytes, the entries of the folder, or the message on stderr. Because the store is shared between
// tests, SetUp must point it at this test's file before anything else, and TearDown must take it
// away again.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        file_ = (dir_ / "settings.txt").string();
        settings()->setPath(file_);
    }
    // Runs before the fixture's members are destroyed, so the store has let go of the scratch path
    // while the folder object still exists.
    void TearDown() override { settings()->reset(); }
    static eng::Settings* settings() { return eng::Settings::getInstance(); }
    // Drops what is in memory and reads the file again, as a new process would.
    void reload() { settings()->setPath(file_); }
    // Reads the disk and not the store's memory, so a test can tell what was really written.
    std::string fileText() const { return eng::FileUtils::getInstance()->getStringFromFile(file_); }
    // The unnamed stream closes at the end of the statement, so the text is on file before a
    // following reload(). Binary mode keeps bytes such as \r and \xff as given, and old contents
    // are replaced.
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
    // An entry is stored as key, tab, value, newline. Tabs in a key and newlines or backslashes in
    // a value must therefore be escaped on writing, or this entry would come back split or
    // changed.
    settings()->setString("odd key\twith\ttabs", "line1\nline2\\end\r");
    settings()->setString("empty", "");
    reload();
    EXPECT_TRUE(settings()->getBool("effect_sound", false));
    EXPECT_EQ(settings()->getInt("update count", 0), -2);
    EXPECT_FLOAT_EQ(settings()->getFloat("volume", 0.0f), 0.2f);
    EXPECT_EQ(settings()->getString("odd key\twith\ttabs", ""), "line1\nline2\\end\r");
    // A stored empty string is not the same as a missing key: the key exists, and the caller's
    // default must not take its place.
    EXPECT_TRUE(settings()->hasKey("empty"));
    EXPECT_EQ(settings()->getString("empty", "default"), "");
}

TEST_F(SettingsTest, MissingOrMistypedKeysGiveTheDefault) {
    EXPECT_FALSE(settings()->getBool("background_sound", false));
    EXPECT_TRUE(settings()->getBool("background_sound", true));
    EXPECT_EQ(settings()->getInt("first start", 7), 7);
    // The key now exists but its text is no integer, so getInt must fall back to the default 7
    // instead of giving 0 or a partial number.
    settings()->setString("first start", "not a number");
    EXPECT_EQ(settings()->getInt("first start", 7), 7);
    EXPECT_FALSE(settings()->getBool("first start", false));
    EXPECT_FALSE(fs::exists(dir_ / "never")) << "reading must not create files";
}

// A bookkeeping value set without its folder's sync is in the file all the
// same, whole, with every value set before it.
TEST_F(SettingsTest, EverySetIsInTheFileAtOnce) {
    settings()->setInt("first start", 1);
    settings()->setInt("rating", 2, eng::Settings::Sync::Later);
    // The file is parsed before flush(), which shows that Sync::Later does not put off writing the
    // contents.
    auto parsed = eng::Settings::parse(fileText());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->at("first start"), "1");
    EXPECT_EQ(parsed->at("rating"), "2");
    settings()->flush();
    reload();
    EXPECT_EQ(settings()->getInt("rating", 0), 2);
}

// A crash during a write can leave a half-written temporary file beside the
// store; the store itself was never touched, so the last good values load.
TEST_F(SettingsTest, LeftoverPartialTemporaryFileIsIgnored) {
    settings()->setInt("rating", 3);
    settings()->setBool("user_privacy_check", true);
    std::string good = fileText();
    // Half of a good file begins like a real store, so loading it by mistake would go unnoticed
    // but for the values checked below.
    writeRaw(file_ + ".tmp.99999.0", good.substr(0, good.size() / 2));
    reload();
    EXPECT_EQ(settings()->getInt("rating", 0), 3);
    EXPECT_TRUE(settings()->getBool("user_privacy_check", false));
}

// Whatever damaged the file, a cut-off copy loads every line that is still
// whole and nothing of the line that was cut: no key ever reads a wrong value.
TEST_F(SettingsTest, TruncatedFileKeepsItsWholeLines) {
    settings()->setInt("a", 1);
    settings()->setInt("b", 22);
    settings()->setString("c", "three");
    const std::string good = fileText();
    // Tries each length from 0 to one byte short of the whole file, so cuts fall inside the
    // header, keys, values and right before a newline.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        writeRaw(file_, good.substr(0, cut));
        reload();
        // Keeps the text up to the last newline before the cut. Without a newline rfind gives
        // npos, and npos + 1 wraps to 0, which leaves an empty string. If the cut falls after
        // "b\t2", kept ends with the line before it, so "b" must read as the default and not as
        // "2".
        const std::string kept = good.substr(0, good.substr(0, cut).rfind('\n') + 1);
        const auto expectKey = [&](const char* key, const std::string& value) {
            const bool whole =
                kept.find(std::string(key) + "\t" + value + "\n") != std::string::npos;
            EXPECT_EQ(settings()->getString(key, "default"), whole ? value : "default")
                << key << ", cut at byte " << cut;
        };
        expectKey("a", "1");
        expectKey("b", "22");
        expectKey("c", "three");
        // Loading a damaged file leaves a copy beside it, so the folder is emptied before the next
        // cut.
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
    }
}

TEST_F(SettingsTest, DamagedFileIsKeptBesideAndItsReadableLinesStay) {
    // The unreadable lines stand between and after the two good entries, so the loader has to go
    // on past a bad line instead of stopping there.
    const std::string damaged =
        "# eng settings 1\nfirst start\t1\nbroken\\q\tline\n\x01\x02\xff\xfe\n"
        "update count\t2\nno tab here\n# end 7\n";
    writeRaw(file_, damaged);
    testing::internal::CaptureStderr();
    reload();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings()->getInt("first start", 0), 1) << "the tutorial must not come back";
    EXPECT_EQ(settings()->getInt("update count", 0), 2);
    EXPECT_FALSE(settings()->hasKey("no tab here"));

    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        // rfind with position 0 can match at the very start alone, which makes this a test for the
        // prefix.
        if (entry.path().filename().string().rfind("settings.txt.damaged-", 0) == 0) {
            copies.push_back(entry.path());
        }
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(eng::FileUtils::getInstance()->getStringFromFile(copies[0].string()), damaged);
    EXPECT_NE(err.find(copies[0].string()), std::string::npos) << err;
    // One newline means one message for the whole file, not one for each bad line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // No setter was called since the reload, so the load itself must have put a readable file
    // back.
    EXPECT_TRUE(eng::Settings::parse(fileText()).has_value()) << "a good file again at once";
}

TEST_F(SettingsTest, ForeignOrHugeFilesGiveDefaultsAndAreKept) {
    const std::string foreign = "<?xml version=\"1.0\"?><map><int name=\"a\" value=\"1\"/></map>";
    writeRaw(file_, foreign);
    reload();
    EXPECT_EQ(settings()->getInt("a", 0), 0);

    // Past 1 MB a file is not ours: only its first megabyte is looked at.
    std::string huge = "# eng settings 1\nfirst start\t1\n";
    // 2 << 20 is 2,097,152 bytes of filler, which pushes "late" well past the first megabyte while
    // "first start" stays inside it.
    huge += std::string(2 << 20, 'x') + "\nlate\t1\n";
    writeRaw(file_, huge);
    reload();
    EXPECT_EQ(settings()->getInt("first start", 0), 1);
    EXPECT_FALSE(settings()->hasKey("late"));
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        // The comparison adds 1 for a matching name and 0 otherwise. The foreign and the huge file
        // give one copy each, so the second must not overwrite the first.
        copies += entry.path().filename().string().rfind("settings.txt.damaged-", 0) == 0;
    }
    EXPECT_EQ(copies, 2) << "both damaged files are kept";
}

TEST_F(SettingsTest, AFolderInPlaceOfTheFileIsSaidAndValuesStayInMemory) {
    // Nothing has been set yet, so the path is still free for a folder.
    fs::create_directory(file_);
    testing::internal::CaptureStderr();
    reload();
    settings()->setInt("setting key", 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings()->getInt("setting key", 0), 1);
    EXPECT_NE(err.find("is not a file"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_directory(file_)) << "the folder is left as it is";
}

// A read-only file or a link in the file's place is read, never replaced:
// the changes stay in memory, as the message says.
TEST_F(SettingsTest, AReadOnlyFileOrALinkIsReadAndKeptAsItIs) {
    // Serialized by the store itself, so the load finds a well-formed file and any message comes
    // from the kind of file, not from damage.
    const std::string stored = eng::Settings::serialize({{"setting key", "7"}});
    const fs::path elsewhere = dir_ / "elsewhere.txt";
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the paths reach
        // them as arguments.
        void (*make)(const std::string& file, const fs::path& elsewhere);
        int readValue;
    };
    const Case cases[] = {
        {"ReadOnly",
         [](const std::string& file, const fs::path&) {
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
         },
         7},
        {"ALink",
         [](const std::string& file, const fs::path& target) {
             fs::rename(file, target);
             fs::create_symlink(target, file);
         },
         7},
        {"ADanglingLink",
         [](const std::string& file, const fs::path& target) {
             // The link's target does not exist, so there is nothing to read and getInt gives its
             // default 0.
             fs::remove(file);
             fs::create_symlink(target, file);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left. Without this the target made by ALink would still
        // exist, and the dangling link would point to a real file. Removing a link leaves its
        // target alone, and removing a missing path is no error.
        fs::remove(elsewhere);
        fs::remove(file_);
        writeRaw(file_, stored);
        c.make(file_, elsewhere);
        // Looks at the link itself and not at its target, so a link replaced by a regular file
        // shows as a changed type.
        const fs::file_status before = fs::symlink_status(file_);
        const std::string targetBefore = eng::FileUtils::getInstance()->getStringFromFile(file_);
        testing::internal::CaptureStderr();
        reload();
        EXPECT_EQ(settings()->getInt("setting key", 0), c.readValue);
        settings()->setInt("setting key", 9);
        settings()->setInt("rating", 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings()->getInt("setting key", 0), 9) << "the change is kept in memory";
        // The reload and two sets together may print a single line: the message is not repeated
        // for each change.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("changes are kept in memory"), std::string::npos) << err;
        EXPECT_EQ(fs::symlink_status(file_).type(), before.type()) << "not replaced";
        EXPECT_EQ(fs::symlink_status(file_).permissions(), before.permissions());
        EXPECT_EQ(eng::FileUtils::getInstance()->getStringFromFile(file_), targetBefore);
        // Matters for the dangling link, the case with readValue 0: a write through the link would
        // have created its target.
        EXPECT_FALSE(fs::exists(elsewhere) && c.readValue == 0) << "nothing made through a link";
    }
}

// A link planted where the store writes its temporary file must never
// lead a write into the file it points to.
TEST_F(SettingsTest, WritesNeverFollowALinkAtATemporaryName) {
    const fs::path victim = dir_ / "victim.txt";
    writeRaw(victim.string(), "precious");
    settings()->setInt("rating", 1);
    // Every name a writer of this process might pick in the old scheme, and the settings file.
    for (int n = 0; n < 64; ++n) {
        fs::create_symlink(victim,
                           file_ + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(n));
    }
    // Writes 2 to 11 in turn, so the store has ten chances to meet a planted name, and the last
    // value, 9 + 2 = 11, is the one the reload must find.
    for (int n = 0; n < 10; ++n) settings()->setInt("rating", n + 2);
    EXPECT_EQ(eng::FileUtils::getInstance()->getStringFromFile(victim.string()), "precious");
    reload();
    EXPECT_EQ(settings()->getInt("rating", 0), 11);
    // Checked again because loading clears away temporary names, and that must not reach through
    // the links either.
    EXPECT_EQ(eng::FileUtils::getInstance()->getStringFromFile(victim.string()), "precious");
}

TEST_F(SettingsTest, TemporaryFilesOfAKilledWriteAreRemovedAtTheNextLoad) {
    const fs::path victim = dir_ / "victim.txt";
    writeRaw(victim.string(), "precious");
    settings()->setInt("rating", 3);
    // The leftovers differ in the form of their suffix, and one is a link, so the clean-up has to
    // go by the common ".tmp." prefix and remove the link without touching its target.
    writeRaw(file_ + ".tmp.Ab12Cd", "# eng settings 1\nrat");
    writeRaw(file_ + ".tmp.4242.0", "");
    fs::create_symlink(victim, file_ + ".tmp.link00");
    reload();
    EXPECT_EQ(settings()->getInt("rating", 0), 3);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.txt", "victim.txt"}));
    EXPECT_EQ(eng::FileUtils::getInstance()->getStringFromFile(victim.string()), "precious");
}

TEST_F(SettingsTest, UnwritableFolderKeepsValuesInMemory) {
    // The parent folder does not exist, so no file can be made there; the set must still take
    // effect for later reads.
    settings()->setPath((dir_ / "missing" / "settings.txt").string());
    settings()->setInt("setting key", 1);
    EXPECT_EQ(settings()->getInt("setting key", 0), 1);
}

TEST_F(SettingsTest, ResetFollowsTheWritableDirectory) {
    auto* fu = eng::FileUtils::getInstance();
    // The writable path is shared by the whole process, so it is remembered here and put back at
    // the end.
    std::string previous = fu->getWritablePath();
    ASSERT_TRUE(fu->setWritablePath((dir_ / "w1").string()));
    settings()->reset();
    settings()->setInt("getbox", 1);
    EXPECT_TRUE(fs::exists(dir_ / "w1" / "settings.txt"));
    ASSERT_TRUE(fu->setWritablePath((dir_ / "w2").string()));
    // Changing the directory alone is not enough: reset() makes the store drop its values and look
    // for settings.txt in the new place. The folder w2 has none, so "getbox" reads 0 although w1
    // holds 1.
    settings()->reset();
    EXPECT_EQ(settings()->getInt("getbox", 0), 0) << "a new writable directory starts fresh";
    // Must come before TearDown, whose reset() would otherwise tie the shared store to a folder
    // inside this test's scratch directory.
    fu->setWritablePath(previous);
}

}  // namespace
