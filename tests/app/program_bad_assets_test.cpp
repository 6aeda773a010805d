// The built program (CRYPTAL_PROGRAM) on a broken asset tree: an empty
// folder, every picture replaced by one of PngSuite's corrupt files (each of
// them in turn), and every picture cut short. The game plays on with empty
// sprites to the end of its frames and says one line for each missing or
// bad file it was asked for (every picture shown at the end among them),
// never two for the same file and never a crash.
// (Sounds replaced by garbage need a sound device: bad_sounds_test.cpp.)

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rapidjson/document.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/ProgramPath.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> corruptPngSuiteFiles() {
    std::vector<std::string> names;
    const fs::path folder = testsupport::testDataDir() / "png";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name[0] == 'x' && entry.path().extension() == ".png") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What the program said about its assets: the file of each line, relative
// to the asset tree, and how often it was named.
struct AssetComplaints {
    std::multiset<std::string> files;
    std::vector<std::string> otherLines;
};

AssetComplaints complaintsIn(const std::string& err, const std::string& assets) {
    static const std::regex line(
        R"re(^(TextureCache: cannot load image|Label: cannot open font) "(.*)"( \(.*\))?$)re");
    AssetComplaints complaints;
    std::istringstream in(err);
    for (std::string text; std::getline(in, text);) {
        std::smatch match;
        if (!std::regex_match(text, match, line)) {
            complaints.otherLines.push_back(text);
            continue;
        }
        std::string file = match[2];
        if (file.rfind(assets, 0) == 0) file = file.substr(assets.size());
        complaints.files.insert(file);
    }
    return complaints;
}

class BadAssetsTest : public testsupport::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (HasFatalFailure()) return;
        const char* built = std::getenv("CRYPTAL_ASSET_DIR");
        ASSERT_NE(built, nullptr);
        builtAssets_ = built;
    }

    // A copy of the built asset tree with each picture changed by `damage`.
    std::string brokenTree(const std::function<std::string(const std::string&)>& damage) {
        const std::string tree = dir_.file("assets/");
        fs::copy(builtAssets_, tree, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(tree)) {
            if (entry.path().extension() != ".png") continue;
            std::ofstream(entry.path(), std::ios::binary | std::ios::trunc)
                << damage(testsupport::readBytes(entry.path()));
        }
        return tree;
    }

    // Plays 900 frames on the tree (past the loading scene into a run); true
    // when it ran to the end and drew its last frame. The services are a
    // closed local port, refused at once, so the play is the same every time.
    bool play(const std::string& assets) {
        const std::string shot = dir_.file("shot.png");
        const int status = testsupport::ChildProcess::runToEnd(
            {testsupport::programPath(), "--headless", "--autoplay", "--country", "US",
             "--services", "http://127.0.0.1:9", "--seed", "3", "--frames", "900", "--data-dir",
             dir_.file("data"), "--asset-dir", assets, "--screenshot", shot, "--dump-scene",
             dir_.file("scene.json")},
            dir_.file("stderr.txt"), err_);
        EXPECT_EQ(status, 0) << err_;
        return status == 0 && testsupport::readBytes(shot).substr(1, 3) == "PNG";
    }

    // Every complaint names a file once, and there are no other lines.
    static void expectEachFileNamedOnce(const AssetComplaints& complaints) {
        EXPECT_THAT(complaints.otherLines, testing::IsEmpty());
        for (const std::string& file :
             std::set<std::string>(complaints.files.begin(), complaints.files.end())) {
            EXPECT_EQ(complaints.files.count(file), 1u) << file << " was named more than once";
        }
    }

    // The picture files of the sprites shown at the end of the play: visible
    // and not faded out, themselves and every node above them. (Others are
    // not drawn, and a headless run decodes a picture when it is first drawn.)
    std::set<std::string> picturesShown() const {
        rapidjson::Document scene;
        const std::string text = testsupport::readBytes(dir_.file("scene.json"));
        EXPECT_FALSE(scene.Parse(text.data(), text.size()).HasParseError());
        std::set<std::string> pictures;
        std::vector<const rapidjson::Value*> nodes{&scene};
        while (!nodes.empty()) {
            const rapidjson::Value& node = *nodes.back();
            nodes.pop_back();
            if (!node.IsObject()) continue;
            if (node.HasMember("visible") && node["visible"].IsFalse()) continue;
            if (node.HasMember("opacity") && node["opacity"].IsNumber() &&
                node["opacity"].GetDouble() == 0.0) {
                continue;  // nor is a node faded out, nor what it holds
            }
            if (node.HasMember("image") && node["image"].IsString()) {
                const std::string image = node["image"].GetString();
                if (fs::path(image).extension() == ".png") pictures.insert(image);
            }
            if (node.HasMember("children") && node["children"].IsArray()) {
                for (const auto& child : node["children"].GetArray()) nodes.push_back(&child);
            }
        }
        return pictures;
    }

    std::string builtAssets_;
    std::string err_;
};

TEST_F(BadAssetsTest, AnEmptyFolderPlaysWithEmptySpritesAndNamesEachMissingFile) {
    const std::string empty = dir_.file("empty/");
    fs::create_directory(empty);
    ASSERT_TRUE(play(empty));
    const AssetComplaints complaints = complaintsIn(err_, empty);
    expectEachFileNamedOnce(complaints);
    EXPECT_GT(complaints.files.size(), 80u) << "the title and a run ask for many pictures";
    for (const char* file : {"titlepage/img_logo.png", "titlepage/btn_tap.png",
                             "joystick/img_joystick_bg.png", "fonts/SadanaSquare.ttf"}) {
        EXPECT_EQ(complaints.files.count(file), 1u) << file;
    }
}

struct Damage {
    std::string name;
    std::function<std::string(const std::string& picture)> apply;
};

void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

std::vector<Damage> damages() {
    std::vector<Damage> list;
    for (const std::string& file : corruptPngSuiteFiles()) {
        const std::string bytes = testsupport::readBytes(testsupport::testDataDir() / "png" / file);
        list.push_back({"PngSuite_" + file.substr(0, file.size() - 4),
                        [bytes](const std::string&) { return bytes; }});
    }
    list.push_back({"CutInHalf", [](const std::string& p) { return p.substr(0, p.size() / 2); }});
    list.push_back({"OnlyTheHeader", [](const std::string& p) { return p.substr(0, 33); }});
    return list;
}

class DamagedPicturesTest : public BadAssetsTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedPicturesTest, PlayWithEmptySpritesAndNameEveryBadFileOnce) {
    const std::string tree = brokenTree(GetParam().apply);
    ASSERT_TRUE(play(tree));
    const AssetComplaints complaints = complaintsIn(err_, tree);
    expectEachFileNamedOnce(complaints);
    const std::set<std::string> shown = picturesShown();
    EXPECT_GT(shown.size(), 30u);
    for (const std::string& picture : shown) {
        EXPECT_EQ(complaints.files.count(picture), 1u) << picture << " is bad and was not named";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, DamagedPicturesTest, testing::ValuesIn(damages()),
                         [](const auto& info) { return info.param.name; });

TEST(BadAssetsCorpus, HoldsTheFourteenCorruptPngSuiteFiles) {
    EXPECT_EQ(corruptPngSuiteFiles().size(), 14u) << "tests/data/png (CRYPTAL_TEST_DATA)";
}

}  // namespace
