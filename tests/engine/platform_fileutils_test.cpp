// FileUtils: asset lookup order, whole-file reads and atomic writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// FileUtils is a singleton, so search paths and the writable path set by one test would leak into
// the next. They are saved before each test and put back after it.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        savedSearchPaths_ = fu()->getSearchPaths();
        savedWritable_ = fu()->getWritablePath();
    }
    void TearDown() override {
        fu()->setSearchPaths(savedSearchPaths_);
        fu()->setWritablePath(savedWritable_);
    }
    static eng::FileUtils* fu() { return eng::FileUtils::getInstance(); }
    std::string path(const std::string& rel) const { return (dir_ / rel).string(); }
    // Makes the missing parent folders first, since a stream does not create them. The temporary
    // stream closes at the end of the statement, so the content can be read at once.
    void touch(const std::string& rel, const std::string& text = "x") const {
        fs::create_directories(fs::path(path(rel)).parent_path());
        std::ofstream(path(rel), std::ios::binary) << text;
    }

    eng::TemporaryDirectory scratch_{"platform-fileutils-"};
    fs::path dir_;
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritable_;
};

TEST_F(FileUtilsTest, WritablePathEndsInSlashAndIsCreated) {
    ASSERT_TRUE(fu()->setWritablePath(path("data/nested")));
    std::string w = fu()->getWritablePath();
    EXPECT_EQ(w.back(), '/');
    EXPECT_TRUE(fs::is_directory(w));
    EXPECT_TRUE(fs::path(w).is_absolute());
}

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheFileWins) {
    touch("b/sound/pop.mp3", "from b");
    touch("c/sound/pop.mp3", "from c");
    touch("c/only_c.png");
    // Replaces the whole list. Folder a was never created, so the lookup has to pass over it
    // without failing.
    fu()->setSearchPaths({path("a"), path("b")});
    // Goes to the end of the list, so b still wins for the file that both folders hold.
    fu()->addSearchPath(path("c"));
    EXPECT_EQ(fu()->fullPathForFilename("sound/pop.mp3"), path("b") + "/sound/pop.mp3");
    EXPECT_EQ(fu()->getStringFromFile("sound/pop.mp3"), "from b");
    EXPECT_EQ(fu()->fullPathForFilename("only_c.png"), path("c") + "/only_c.png");
    EXPECT_EQ(fu()->fullPathForFilename("missing.png"), "");
    // An absolute path is returned as it is, without the search paths.
    EXPECT_EQ(fu()->fullPathForFilename(path("c/only_c.png")), path("c/only_c.png"));
    EXPECT_EQ(fu()->fullPathForFilename("sound"), "") << "a folder is not a file";
}

TEST_F(FileUtilsTest, BinaryDataRoundTripsAndWritesLeaveNoTemporaryFiles) {
    // Zeros would cut the data short if it were handled as a C string, and the line ends would
    // change in a text conversion.
    std::vector<uint8_t> bytes = {0, 1, 2, 255, 0, '\n', '\r', 0};
    ASSERT_TRUE(fu()->writeDataToFile(bytes, path("blob.bin")));
    EXPECT_EQ(fu()->getDataFromFile(path("blob.bin")), bytes);
    // The new content is shorter, 6 bytes after 8, so any rest of the old file would show.
    ASSERT_TRUE(fu()->writeStringToFile("second", path("blob.bin")));
    EXPECT_EQ(fu()->getStringFromFile(path("blob.bin")), "second");
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(dir_)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
}

TEST_F(FileUtilsTest, FailuresReturnValuesAndLeaveNoDebris) {
    // Writing does not create missing folders.
    EXPECT_FALSE(fu()->writeStringToFile("x", path("no/such/dir/file.txt")));
    EXPECT_TRUE(fu()->getDataFromFile(path("absent")).empty());
    EXPECT_EQ(fu()->getStringFromFile(path("absent")), "");
    fs::create_directories(path("folder"));
    // The folder above exists, so a temporary file can be written and the failure comes at the
    // rename, the point where one could be left behind.
    EXPECT_FALSE(fu()->writeStringToFile("new", path("folder")))
        << "renaming a file over a folder must fail";
    EXPECT_TRUE(fs::is_directory(path("folder")));
    for (auto& e : fs::directory_iterator(dir_)) {
        EXPECT_EQ(e.path().filename(), "folder") << "temporary file left behind";
    }
}

TEST_F(FileUtilsTest, RemoveAndCreate) {
    touch("gone.txt");
    EXPECT_TRUE(fu()->isFileExist(path("gone.txt")));
    EXPECT_TRUE(fu()->removeFile(path("gone.txt")));
    EXPECT_FALSE(fu()->isFileExist(path("gone.txt")));
    // Removing a file that is already gone reports false.
    EXPECT_FALSE(fu()->removeFile(path("gone.txt")));
    // Creates the missing parents x and x/y as well.
    EXPECT_TRUE(fu()->createDirectory(path("x/y/z")));
    EXPECT_TRUE(fu()->isDirectoryExist(path("x/y/z")));
}

}  // namespace
