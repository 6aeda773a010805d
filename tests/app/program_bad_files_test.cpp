// The built program (CRYPTAL_PROGRAM) meeting files it cannot use: the
// settings file cut short, garbage, binary, empty, 100 MB or a folder; the
// progress file read-only or a folder; a read-only data folder, one that
// cannot be made, and a full disk. In each case the game either plays on
// with what it can read, keeping what it could not read beside under a
// dated name, or stops with one message naming the file and exit status 1.
// Nothing is silent, and nothing it could not read is overwritten.
//
// The read-only cases run the program without root's rights over files
// (root ignores permission bits); the full disk is a small tmpfs in a mount
// namespace of the program's own (unshare), so nothing outside the test sees
// it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "progress/DataManager.h"
#include "progress/SqliteHandle.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ProgramPath.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The best distance stored in a progress file, read as the next start would.
std::optional<int> bestDistance(const std::string& progress) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(progress.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        return std::nullopt;
    }
    const SqliteConnection db(raw);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db.get(), "select DATA from CVSAFDFE where ID = 4", -1, &statement, nullptr);
    const SqliteStatement owned(statement);
    if (!owned || sqlite3_step(owned.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int(owned.get(), 0);
}

bool isIntact(const std::string& progress) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(progress.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const SqliteConnection db(raw);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &statement, nullptr);
    const SqliteStatement owned(statement);
    if (!owned || sqlite3_step(owned.get()) != SQLITE_ROW) return false;
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(owned.get(), 0));
    return answer != nullptr && std::string(answer) == "ok";
}

constexpr int kStoredBest = 321;
// Every session starts alike, whatever the load: no consent to ask for, web
// services on a closed local port (refused at once, where a name lookup of
// the real ones takes however long it takes) and a seeded autoplay.
const std::vector<std::string> kSameStart = {"--country",          "US",     "--services",
                                             "http://127.0.0.1:9", "--seed", "3"};

// A data folder as a player leaves it: a progress with a best distance, and
// settings with the music off and the controls mirrored.
class BadFileTest : public testsupport::ProgramFixture {
public:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (HasFatalFailure()) return;
        // An unprivileged child must reach the folders below.
        fs::permissions(dir_.path(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }

    // Folders made read-only become writable again, so the scratch folder can go.
    void TearDown() override {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir_.path(), ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            if (it->is_directory() && !it->is_symlink()) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
            }
        }
    }

    std::string progress() const { return data() + "/" + DataManager::kFileName; }
    std::string settings() const { return data() + "/" + eng::Settings::kFileName; }

    void makePlayedFolder(const std::string& folder) {
        ASSERT_EQ(run({"--headless", "--frames", testsupport::kFramesPastTheLoadingScene,
                       "--data-dir", folder}),
                  0)
            << err_;
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((folder + "/" + DataManager::kFileName).c_str(), &raw), SQLITE_OK);
        const SqliteConnection db(raw);
        const std::string sql =
            "update CVSAFDFE set DATA = " + std::to_string(kStoredBest) + " where ID = 4";
        ASSERT_EQ(sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        writeFile(folder + "/" + eng::Settings::kFileName,
                  eng::Settings::serialize({{"background_sound", "true"}, {"setting key", "1"}}));
    }
    // Hands the data folder to the unprivileged user the read-only cases run as.
    void giveAway(const std::string& folder) const {
        const uid_t id = testsupport::ChildProcess::unprivilegedUid();
        ASSERT_EQ(chown(folder.c_str(), id, id), 0);
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            ASSERT_EQ(chown(entry.path().c_str(), id, id), 0) << entry.path();
        }
    }

    // The program with `arguments`; its exit status, and standard error in err_.
    int run(const std::vector<std::string>& arguments, testsupport::ChildLimits limits = {}) {
        std::vector<std::string> argv{testsupport::programPath()};
        argv.insert(argv.end(), kSameStart.begin(), kSameStart.end());
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return runCommand(argv, limits);
    }
    int runCommand(const std::vector<std::string>& argv, testsupport::ChildLimits limits = {}) {
        return testsupport::ChildProcess::runToEnd(argv, errors(), err_, limits);
    }
    int play() {
        return run({"--headless", "--autoplay", "--frames", "600", "--data-dir", data()});
    }
    std::vector<std::string> setAside(const std::string& name) const {
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(data())) {
            const std::string file = entry.path().filename().string();
            if (file.rfind(name + ".damaged-", 0) == 0) kept.push_back(entry.path().string());
        }
        return kept;
    }

protected:
    std::string err_;
};

// --- the settings file -----------------------------------------------------------------------

struct DamagedSettings {
    const char* name;
    std::function<void(const std::string& file)> damage;
    bool keepsTheMusicOff;  // the line "background_sound true" is still whole
};

void PrintTo(const DamagedSettings& c, std::ostream* os) {
    *os << c.name;
}

std::string randomBytes(size_t count) {
    std::mt19937 random(20);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

const DamagedSettings kDamagedSettings[] = {
    {"CutShort",
     [](const std::string& f) {
         const std::string text = testsupport::readBytes(f);
         writeFile(f, text.substr(0, text.find("setting key") + 4));
     },
     true},
    {"Garbage", [](const std::string& f) { writeFile(f, "volume=11\nhello, world\n"); }, false},
    {"Binary", [](const std::string& f) { writeFile(f, randomBytes(4096)); }, false},
    {"Empty", [](const std::string& f) { writeFile(f, ""); }, false},
    {"HundredMegabytes",
     [](const std::string& f) {
         // Its readable start, then 100 MB of zeros the reader never takes in.
         std::ofstream(f, std::ios::binary | std::ios::app) << "junk\t";
         fs::resize_file(f, 100u << 20);
     },
     true},
};

class DamagedSettingsTest : public BadFileTest,
                            public ::testing::WithParamInterface<DamagedSettings> {};

TEST_P(DamagedSettingsTest, PlaysOnWithWhatItReadsAndKeepsTheFileBeside) {
    makePlayedFolder(data());
    GetParam().damage(settings());
    const std::string damaged = testsupport::readBytes(settings());

    EXPECT_EQ(play(), 0) << err_;
    const std::vector<std::string> lines = linesOf(err_);
    ASSERT_EQ(lines.size(), 1u) << err_;
    EXPECT_THAT(lines[0], HasSubstr(settings() + " is damaged"));
    const std::vector<std::string> kept = setAside(eng::Settings::kFileName);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr(kept[0]));
    EXPECT_TRUE(testsupport::readBytes(kept[0]) == damaged)
        << "the copy holds the file as it was found";

    const auto loaded = eng::Settings::parse(testsupport::readBytes(settings()));
    ASSERT_TRUE(loaded.has_value()) << "a good file replaces the damaged one";
    EXPECT_EQ(loaded->count("background_sound") == 1, GetParam().keepsTheMusicOff);
    EXPECT_EQ(bestDistance(progress()), kStoredBest);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedSettingsTest, ::testing::ValuesIn(kDamagedSettings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadFileTest, AFolderInPlaceOfTheSettingsPlaysOnWithDefaultsAndSaysSoOnce) {
    makePlayedFolder(data());
    fs::remove(settings());
    fs::create_directory(settings());
    writeFile(settings() + "/notes.txt", "mine");

    EXPECT_EQ(play(), 0) << err_;
    const std::vector<std::string> lines = linesOf(err_);
    ASSERT_EQ(lines.size(), 1u) << err_;
    EXPECT_THAT(lines[0], HasSubstr(settings() + " is not a file"));
    EXPECT_EQ(testsupport::readBytes(settings() + "/notes.txt"), "mine");
    EXPECT_EQ(bestDistance(progress()), kStoredBest);
}

// --- the device identifier --------------------------------------------------------------------

// A device identifier file that holds none (a folder, 50 MB of garbage, one
// the game may not read) is kept beside, dated, and a new one made.
struct BadDeviceId {
    const char* name;
    std::function<void(BadFileTest& test, const std::string& file)> spoil;
    bool unprivileged;
};

void PrintTo(const BadDeviceId& c, std::ostream* os) {
    *os << c.name;
}

class BadDeviceIdTest : public BadFileTest, public ::testing::WithParamInterface<BadDeviceId> {};

TEST_P(BadDeviceIdTest, IsKeptBesideAndANewOneMade) {
    makePlayedFolder(data());
    const std::string file = data() + "/device_id.txt";
    GetParam().spoil(*this, file);
    const fs::file_type type = fs::symlink_status(file).type();
    const auto size = fs::is_regular_file(file) ? fs::file_size(file) : 0;

    EXPECT_EQ(run({"--headless", "--autoplay", "--frames", "600", "--data-dir", data()},
                  {std::nullopt, GetParam().unprivileged}),
              0)
        << err_;
    const std::vector<std::string> kept = setAside("device_id.txt");
    ASSERT_EQ(kept.size(), 1u) << err_;
    EXPECT_THAT(err_, HasSubstr(file + " could not be used"));
    EXPECT_THAT(err_, HasSubstr(kept[0]));
    EXPECT_EQ(fs::symlink_status(kept[0]).type(), type) << "kept as it was found";
    if (type == fs::file_type::regular) {
        EXPECT_EQ(fs::file_size(kept[0]), size);
    }
    const std::string id = testsupport::readBytes(file);
    EXPECT_EQ(id.size(), 36u) << id;
    EXPECT_EQ(bestDistance(progress()), kStoredBest);
}

const BadDeviceId kBadDeviceIds[] = {
    {"AFolder",
     [](BadFileTest&, const std::string& f) {
         fs::remove(f);
         fs::create_directories(f + "/inner");
     },
     false},
    {"FiftyMegabytesOfGarbage",
     [](BadFileTest&, const std::string& f) {
         writeFile(f, randomBytes(4096));
         fs::resize_file(f, 50u << 20);
     },
     false},
    {"Unreadable",
     [](BadFileTest& t, const std::string& f) {
         writeFile(f, "01234567-89ab-4cde-8f01-23456789abcd");
         t.giveAway(t.data());
         fs::permissions(f, fs::perms::none);
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Table, BadDeviceIdTest, ::testing::ValuesIn(kBadDeviceIds),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the progress file and the data folder ---------------------------------------------------

// The program stops at once with one line saying `said`, and leaves every
// file as it was (the progress above all). prepare makes the case and gives
// the data folder to use.
struct Refusal {
    const char* name;
    std::function<std::string(BadFileTest& test)> prepare;
    const char* said;
    bool unprivileged;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class RefusedStartTest : public BadFileTest, public ::testing::WithParamInterface<Refusal> {};

// Every file below `folder` (but the settings, which the consent flow of the
// loading scene writes before the store starts) with its size and a hash of
// its bytes.
std::map<std::string, std::string> folderContents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->path().filename() == eng::Settings::kFileName) continue;
        if (!it->is_regular_file()) {
            contents[it->path().string()] = "(folder)";
            continue;
        }
        const std::string bytes = testsupport::readBytes(it->path());
        contents[it->path().string()] = std::to_string(bytes.size()) + " bytes, hash " +
                                        std::to_string(std::hash<std::string>()(bytes));
    }
    return contents;
}

TEST_P(RefusedStartTest, StopsWithOneMessageAndTouchesNothing) {
    const std::string folder = GetParam().prepare(*this);
    auto before = folderContents(dir_.path());

    EXPECT_EQ(run({"--headless", "--autoplay", "--frames", "600", "--data-dir", folder},
                  {std::nullopt, GetParam().unprivileged}),
              1)
        << err_;
    const std::vector<std::string> lines = linesOf(err_);
    ASSERT_EQ(lines.size(), 1u) << err_;
    EXPECT_THAT(lines[0], HasSubstr(GetParam().said));
    auto after = folderContents(dir_.path());
    after.erase(errors());
    before.erase(errors());
    EXPECT_EQ(after, before) << "a start that stops changes no file";
}

constexpr fs::perms kReadOnlyFile =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kReadOnlyFolder =
    kReadOnlyFile | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

const Refusal kRefusals[] = {
    {"ReadOnlyProgress",
     [](BadFileTest& t) {
         t.makePlayedFolder(t.data());
         t.giveAway(t.data());
         fs::permissions(t.progress(), kReadOnlyFile);
         return t.data();
     },
     "GameData.sqlite: it is read-only", true},
    {"FolderInPlaceOfTheProgress",
     [](BadFileTest& t) {
         t.makePlayedFolder(t.data());
         fs::remove(t.progress());
         fs::create_directory(t.progress());
         return t.data();
     },
     "GameData.sqlite: it is a folder, not a file", false},
    {"ALinkInPlaceOfTheProgress",
     [](BadFileTest& t) {
         t.makePlayedFolder(t.data());
         fs::remove(t.progress());
         fs::create_symlink(t.data() + "/../elsewhere.sqlite", t.progress());
         return t.data();
     },
     "GameData.sqlite: it is a symbolic link", false},
    {"ReadOnlyDataFolder",
     [](BadFileTest& t) {
         t.makePlayedFolder(t.data());
         t.giveAway(t.data());
         fs::permissions(t.data(), kReadOnlyFolder);
         return t.data();
     },
     "cannot write in the data directory", true},
    {"DataFolderInAReadOnlyFolder",
     [](BadFileTest& t) {
         fs::create_directory(t.data());
         fs::permissions(t.data(), kReadOnlyFolder);
         return t.data() + "/new/data";
     },
     "new/data\" as the data directory: Permission denied", true},
    {"DataFolderUnderAFile",
     [](BadFileTest& t) {
         writeFile(t.data(), "not a folder");
         return t.data() + "/data";
     },
     "as the data directory: Not a directory", false},
};

INSTANTIATE_TEST_SUITE_P(Table, RefusedStartTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a full disk ------------------------------------------------------------------------------

// The program on a tmpfs of 256 kB filled to the last block, in a mount
// namespace of its own; the data folder is copied in from `seed` (when given)
// before and back out to data() after. False when no tmpfs can be made here.
class FullDiskTest : public BadFileTest {
protected:
    bool playOnAFullDisk(const std::string& seed, int frames) {
        const std::string disk = dir_.file("disk");
        fs::create_directory(disk);
        const std::string mounted = dir_.file("mounted");
        std::string script = "mount -t tmpfs -o size=256k tmpfs '" + disk + "' || exit 99; ";
        script += ": > '" + mounted + "'; ";
        if (!seed.empty()) script += "cp -r '" + seed + "' '" + disk + "/data'; ";
        script += "cat /dev/zero > '" + disk + "/filler' 2>/dev/null; ";
        script += "'" + testsupport::programPath() + "' --headless --autoplay";
        for (const std::string& argument : kSameStart) script += " " + argument;
        script += " --frames " + std::to_string(frames) + " --data-dir '" + disk +
                  "/data' --dump-scene '" + scene() + "'; status=$?; ";
        script += "[ -d '" + disk + "/data' ] && cp -r '" + disk + "/data' '" + data() + "'; ";
        script += "exit $status";
        status_ = runCommand({"/usr/bin/unshare", "-rm", "/bin/sh", "-c", script});
        return fs::exists(mounted);
    }

    // The scene as it stood at the end of the play (outside the small disk).
    std::string scene() const { return dir_.file("scene.json"); }
    // True when the scene at the end shows `text` as a label.
    bool showsText(std::string text) const {
        for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
            text.replace(at, 1, "\\n");
        }
        return testsupport::readBytes(scene()).find("\"text\":\"" + text + "\"") !=
               std::string::npos;
    }

    int status_ = -1;
};

TEST_F(FullDiskTest, AFreshFolderStopsWithAMessageNamingTheProgress) {
    if (!fs::exists("/usr/bin/unshare") || !playOnAFullDisk("", 420)) {
        GTEST_SKIP() << "no tmpfs can be mounted here: " << err_;
    }
    EXPECT_EQ(status_, 1) << err_;
    std::vector<std::string> lines = linesOf(err_);
    // The store's own diagnostics say what SQLite said, the settings that
    // they stay in memory; one line says why the game stops.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& l) {
                                   return l.rfind("SQL error:", 0) == 0 ||
                                          l.rfind("Settings: cannot write", 0) == 0;
                               }),
                lines.end());
    ASSERT_EQ(lines.size(), 1u) << err_;
    EXPECT_THAT(lines[0], HasSubstr("GameData.sqlite"));
    EXPECT_THAT(lines[0], HasSubstr("cannot run without it"));
    EXPECT_FALSE(fs::exists(progress())) << "no empty progress file is left behind";
}

// Through a run, its game over and the next scene's title.
TEST_F(FullDiskTest, AStoredProgressPlaysOnAndLosesNothing) {
    const std::string seed = dir_.file("seed");
    makePlayedFolder(seed);
    if (!playOnAFullDisk(seed, 3000)) GTEST_SKIP() << "no tmpfs can be mounted here: " << err_;
    EXPECT_EQ(status_, 0) << err_;
    EXPECT_THAT(err_, HasSubstr("database or disk is full"));
    const std::vector<std::string> lines = linesOf(err_);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("GameData.sqlite takes no changes") !=
                                       std::string::npos;
                            }),
              1)
        << "said once, not at every new scene:\n"
        << err_;
    EXPECT_FALSE(showsText(DataManager::kDiskFullNotice)) << "the next title does not repeat it";
    EXPECT_THAT(err_, HasSubstr("Settings: cannot write"));
    EXPECT_TRUE(isIntact(progress()));
    EXPECT_GE(bestDistance(progress()).value_or(0), kStoredBest);
    EXPECT_TRUE(eng::Settings::parse(testsupport::readBytes(settings())).has_value());
    EXPECT_TRUE(setAside(DataManager::kFileName).empty());
}

// The player is told over the title, as the game opens, that nothing is saved.
TEST_F(FullDiskTest, AStoredProgressTellsThePlayerNothingIsSaved) {
    const std::string seed = dir_.file("seed");
    makePlayedFolder(seed);
    if (!playOnAFullDisk(seed, std::stoi(testsupport::kFramesPastTheLoadingScene))) {
        GTEST_SKIP() << "no tmpfs can be mounted here: " << err_;
    }
    EXPECT_EQ(status_, 0) << err_;
    EXPECT_TRUE(showsText(DataManager::kDiskFullNotice)) << testsupport::readBytes(scene());
}

}  // namespace
