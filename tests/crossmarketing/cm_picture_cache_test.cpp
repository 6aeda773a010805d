// The promotion pictures: web sprites download them from a real local
// server, keep them in the cache folder under a name that cannot leave it,
// and serve a second request from the cache without a download; bytes that
// are no picture leave no file and show nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "crossmarketing/CMPictureCache.h"
#include "crossmarketing/CMWebSprite.h"
#include "crossmarketing/CMWebSpriteManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "tests/crossmarketing/cm_service_world.h"
#include "tests/support/TestData.h"

namespace {

using namespace std::string_literals;

// The extension is pasted into the pattern, so its dot must come escaped, as "\\.png". With "" the
// name has to end right after the underscore and the 16 hex digits.
bool isHashedName(const std::string& name, const std::string& extension) {
    return std::regex_match(name, std::regex("_[0-9a-f]{16}" + extension));
}

TEST(CMPictureCacheName, PlainNamesStayAndEveryOtherNameBecomesAStableHash) {
    EXPECT_EQ(CMPictureCache::fileNameFor("http://h.test/p/pic_1-a.png"), "pic_1-a.png");
    // Trailing slashes are skipped before the last segment is taken, so "pic.png//" still gives
    // "pic.png".
    EXPECT_EQ(CMPictureCache::fileNameFor("http://h.test/p/pic.png//"), "pic.png");
    EXPECT_EQ(CMPictureCache::fileNameFor("http://h.test/a/../../cmfile.cm"), "cmfile.cm")
        << "a plain name, which stays inside the cache folder";
    // The hash is written out on purpose. If the hashing changed, pictures already cached under
    // such names would no longer be found and would be downloaded again.
    EXPECT_EQ(CMPictureCache::fileNameFor("http://h.test/a%2F..%2Fcmfile.cm"),
              "_8b6d0c5de892cfa1.cm")
        << "the same name on every device and in every version";
    EXPECT_TRUE(isHashedName(CMPictureCache::fileNameFor("http://h.test/.."), ""));
    EXPECT_TRUE(isHashedName(CMPictureCache::fileNameFor("http://h.test/.hidden.png"), "\\.png"));
    EXPECT_TRUE(isHashedName(CMPictureCache::fileNameFor("http://h.test/p.png?v=2"), "\\.png"));
    EXPECT_TRUE(isHashedName(CMPictureCache::fileNameFor("http://h.test/a\0b.png"s), "\\.png"));
    // This and the next check hold the length limit from both sides: a plain name of 100
    // characters is kept, one of 101 is hashed.
    EXPECT_TRUE(
        isHashedName(CMPictureCache::fileNameFor("http://h.test/" + std::string(101, 'a')), ""));
    EXPECT_EQ(CMPictureCache::fileNameFor("http://h.test/" + std::string(100, 'a')),
              std::string(100, 'a'));
    // The query takes part in the hash, so two versions of a picture do not share one cache file.
    EXPECT_NE(CMPictureCache::fileNameFor("http://a.test/p.png?v=1"),
              CMPictureCache::fileNameFor("http://a.test/p.png?v=2"));
    // An address without a last segment gives an empty name, not a hash.
    EXPECT_EQ(CMPictureCache::fileNameFor(""), "");
    EXPECT_EQ(CMPictureCache::fileNameFor("///"), "");
}

class WebSprite : public CMServiceWorld {
protected:
    // A web sprite in the running scene, counting its loaded callbacks.
    CMWebSprite* makeSprite(const std::string& address) {
        // The callback keeps a pointer to the fixture. TearDown cancels the requests and drops the
        // director while the fixture still exists.
        CMWebSprite* sprite = CMWebSprite::create(address, [this] { ++loadedCalls; });
        td().scene()->addChild(sprite);
        return sprite;
    }
    std::string cacheFile(const std::string& name) const {
        // Gives the path relative to the data folder, the form writtenFiles() reports. To open the
        // file itself, use CMPictureCache::folder().
        return std::string(CMPictureCache::kFolder) + name;
    }

    int loadedCalls = 0;
};

TEST_F(WebSprite, ShowsTheDownloadedPictureAndKeepsItsBytesInTheCache) {
    const std::string bytes = servePicture("/pics/banner.png", 40, 60);
    CMWebSprite* sprite = makeSprite(server().url("/pics/banner.png"));
    EXPECT_EQ(sprite->getTexture(), nullptr) << "it starts empty while downloading";
    EXPECT_EQ(sprite->getName(), "0") << "named with its download's tag";
    ASSERT_TRUE(waitUntil([&] { return loadedCalls > 0; }));
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 40.0f);
    EXPECT_EQ(sprite->getContentSize().height, 60.0f);
    EXPECT_EQ(CMWebSpriteManager::getInstance()->getWaitingCount(), 0u);
    EXPECT_EQ(testsupport::readBytes(CMPictureCache::folder() + "banner.png"), bytes)
        << "kept unchanged";
    // Further ticks would show a callback that runs more than once.
    td().step(3);
    EXPECT_EQ(loadedCalls, 1);
}

TEST_F(WebSprite, ASecondRequestForTheSameFileNameComesFromTheCache) {
    servePicture("/pics/banner.png", 40, 60);
    makeSprite(server().url("/pics/banner.png"));
    ASSERT_TRUE(waitUntil([&] { return loadedCalls == 1; }));

    // The second address has another folder and no route on the server. It can show the picture
    // only because the cache goes by the file name alone.
    for (const std::string& again :
         {server().url("/pics/banner.png"), server().url("/other/folder/banner.png")}) {
        SCOPED_TRACE(again);
        CMWebSprite* cached = makeSprite(again);
        ASSERT_NE(cached->getTexture(), nullptr) << "shown at once from the cache";
        EXPECT_EQ(cached->getContentSize().width, 40.0f);
        // Read after the sprite is made, so a callback run inside create() would already be
        // counted and the check for before + 1 would fail.
        const int before = loadedCalls;
        td().step();
        EXPECT_EQ(loadedCalls, before + 1) << "its callback runs on the first tick";
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(server().requestCount(), 1u) << "no second download";
}

TEST_F(WebSprite, ADestroyedSpriteLeavesNoTraceOfItsDownload) {
    servePicture("/pics/banner.png");
    CMWebSprite* sprite = makeSprite(server().url("/pics/banner.png"));
    // The sprite may be freed by the next step, so the pointer must not be used after it.
    sprite->removeFromParent();
    td().step();  // the autorelease pool lets it go
    EXPECT_EQ(CMWebSpriteManager::getInstance()->getWaitingCount(), 0u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(loadedCalls, 0);
    EXPECT_THAT(writtenFiles(), testing::IsEmpty());
}

// Addresses whose last segment tries to leave the cache folder or to reach
// another file of the game: the picture lands in the cache folder, the
// game's files stay as they were, and the next request is served from there.
struct EscapeCase {
    const char* name;
    std::string path;  // on the server, as the address gives it
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class WebSpriteEscape : public WebSprite, public testing::WithParamInterface<EscapeCase> {};

TEST_P(WebSpriteEscape, StaysInTheCacheFolderAndIsServedFromThereNextTime) {
    // Puts a file of the game in the data folder, so that a picture written over it would be
    // noticed.
    storeUuid(kUuid);
    // Without a '?' find returns npos and substr keeps the whole path. With one,
    // "/pics/p.png?name=../../cmfile.cm" is routed as "/pics/p.png".
    servePicture(GetParam().path.substr(0, GetParam().path.find('?')));  // routed without the query
    const std::string address = server().url(GetParam().path);
    makeSprite(address);
    ASSERT_TRUE(waitUntil([&] { return loadedCalls == 1; }));
    const std::string name = CMPictureCache::fileNameFor(address);
    // The list must match exactly and in sorted order, so a stray third file fails the test just
    // as a misplaced picture does.
    EXPECT_THAT(writtenFiles(), testing::ElementsAre(CrossMarketing::kUuidFile, cacheFile(name)));
    EXPECT_EQ(storedUuid(), kUuid) << "the game's own file is untouched";

    CMWebSprite* again = makeSprite(address);
    EXPECT_NE(again->getTexture(), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server().requestCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebSpriteEscape,
    testing::Values(EscapeCase{"GameFileName", "/pics/cmfile.cm"},
                    EscapeCase{"EncodedParent", "/pics/..%2F..%2Fcmfile.cm"},
                    EscapeCase{"EncodedSlashes", "/pics/a%2Fb%2Fc.png"},
                    EscapeCase{"QueryString", "/pics/p.png?name=../../cmfile.cm"},
                    EscapeCase{"HiddenName", "/pics/.cmfile.cm"},
                    EscapeCase{"VeryLongName", "/pics/" + std::string(300, 'n') + ".png"},
                    EscapeCase{"EncodedNul", "/pics/a%00.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebSprite, AnAddressWithANulByteLeavesNoFileOutsideTheCache) {
    servePicture("/pics/a");
    makeSprite(server().url("/pics/a\0/../../cmfile.cm"s));
    // The result of settle() is left unchecked because the test does not say whether such an
    // address is requested at all, only where files may end up.
    settle();
    for (const std::string& file : writtenFiles()) {
        // rfind with position 0 looks only at the start of the text, so this asks whether the path
        // begins with the cache folder.
        EXPECT_EQ(file.rfind(CMPictureCache::kFolder, 0), 0u) << file;
    }
}

// Bodies that are no picture: no file, nothing shown, no callback.
struct NotAPicture {
    const char* name;
    int status;
    std::string body;
};

void PrintTo(const NotAPicture& c, std::ostream* os) {
    *os << c.name;
}

class WebSpriteRefuses : public WebSprite, public testing::WithParamInterface<NotAPicture> {};

TEST_P(WebSpriteRefuses, LeavesNoFileAndShowsNothing) {
    testsupport::HttpTestResponse answer;
    answer.status = GetParam().status;
    answer.body = GetParam().body;
    server().on("/pics/banner.png", answer);
    CMWebSprite* sprite = makeSprite(server().url("/pics/banner.png"));
    // Waiting for the request first proves that the body was really asked for. Otherwise the
    // checks below would also pass if nothing had been sent.
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() == 1; }));
    ASSERT_TRUE(settle());
    td().step(2);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(loadedCalls, 0);
    EXPECT_THAT(writtenFiles(), testing::IsEmpty());
}

// Made during static initialisation, which works because pngBytes is static and needs no fixture.
const std::string kPng = CMServiceWorld::pngBytes(40, 60);

// Several cases differ from a good answer in one respect only. The 404 carries a complete picture,
// so the status alone must refuse it. The eight bytes of OnlyTheSignature are the whole PNG
// signature with no image behind it. OverTheSizeCap starts with a complete picture and adds
// kMaxPictureBytes zeros, which puts the body over the cap by the picture's own size. The last two
// are one pixel too long on one side and one pixel on the other.
INSTANTIATE_TEST_SUITE_P(
    Bodies, WebSpriteRefuses,
    testing::Values(NotAPicture{"HtmlPage", 200,
                                "<!DOCTYPE html><html><body>Service unavailable</body></html>"},
                    NotAPicture{"HtmlErrorPage", 503, "<html><body>503</body></html>"},
                    NotAPicture{"PictureWithErrorStatus", 404, kPng},
                    NotAPicture{"Truncated", 200, kPng.substr(0, kPng.size() / 2)},
                    NotAPicture{"OnlyTheSignature", 200, kPng.substr(0, 8)},
                    NotAPicture{"Empty", 200, ""}, NotAPicture{"Json", 200, R"({"badgePool": []})"},
                    NotAPicture{"OverTheSizeCap", 200,
                                kPng + std::string(CMWebSpriteManager::kMaxPictureBytes, '\0')},
                    NotAPicture{"WiderThanTheCacheTakes", 200,
                                CMServiceWorld::pngBytes(CMPictureCache::kMaxPictureSide + 1, 1)},
                    NotAPicture{"TallerThanTheCacheTakes", 200,
                                CMServiceWorld::pngBytes(1, CMPictureCache::kMaxPictureSide + 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebSprite, ACachedPictureLargerThanTheCacheTakesIsDownloadedAgain) {
    const std::string oversized = pngBytes(CMPictureCache::kMaxPictureSide + 1, 1);
    // create_directories returns true only when it makes a folder, so this also shows that no
    // cache folder existed yet.
    ASSERT_TRUE(std::filesystem::create_directories(CMPictureCache::folder()));
    ASSERT_TRUE(eng::FileUtils::getInstance()->writeStringToFile(
        oversized, CMPictureCache::folder() + "banner.png"));
    const std::string bytes = servePicture("/pics/banner.png", 40, 60);
    CMWebSprite* sprite = makeSprite(server().url("/pics/banner.png"));
    // A usable cached file would have given a texture at once, as in the second-request test, so a
    // null one here means the file was passed over.
    EXPECT_EQ(sprite->getTexture(), nullptr) << "the cached file is not shown";
    ASSERT_TRUE(waitUntil([&] { return loadedCalls == 1; }));
    EXPECT_EQ(sprite->getContentSize().width, 40.0f);
    EXPECT_EQ(testsupport::readBytes(CMPictureCache::folder() + "banner.png"), bytes)
        << "the download took its place";
}

// --- PngSuite ------------------------------------------------------------------------------

std::vector<std::string> pngSuiteFiles() {
    // Also used to generate test parameters, outside any running test, so a missing folder gives
    // an empty list and no assertion. IsInTheProject then reports the shortage.
    std::vector<std::string> names;
    const std::filesystem::path folder = testsupport::testDataDir() / "png";
    if (!std::filesystem::is_directory(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting keeps the order of the generated tests stable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PngSuiteCorpus, IsInTheProject) {
    EXPECT_GE(pngSuiteFiles().size(), 175u) << "tests/data/png (CRYPTAL_TEST_DATA) is missing";
}

class WebSpritePngSuite : public WebSprite, public testing::WithParamInterface<std::string> {};

// PngSuite names its corrupt files x*.png; every other file is a valid picture.
TEST_P(WebSpritePngSuite, CorruptFilesLeaveNoFileAndValidOnesShow) {
    const std::string name = GetParam();
    const bool corrupt = name[0] == 'x';
    testsupport::HttpTestResponse answer;
    answer.body = testsupport::readBytes(testsupport::testDataDir() / "png" / name);
    ASSERT_FALSE(answer.body.empty());
    answer.contentType = "image/png";
    server().on("/suite/" + name, answer);
    CMWebSprite* sprite = makeSprite(server().url("/suite/" + name));
    ASSERT_TRUE(waitUntil([&] { return server().requestCount() == 1; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sprite->getTexture() != nullptr, !corrupt);
    EXPECT_EQ(loadedCalls, corrupt ? 0 : 1);
    if (corrupt) {
        EXPECT_THAT(writtenFiles(), testing::IsEmpty());
    } else {
        // The suite's names count as plain, so the cache keeps them unhashed and the expected path
        // can be built from the name itself.
        EXPECT_THAT(writtenFiles(), testing::ElementsAre(cacheFile(name)));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, WebSpritePngSuite, testing::ValuesIn(pngSuiteFiles()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name. The four characters of ".png" are cut off and
                             // anything else is replaced, so "a-b.png" would become "a_b". The
                             // cast matters because isalnum is undefined for negative char values.
                             std::string id = info.param.substr(0, info.param.size() - 4);
                             for (char& c : id) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return id;
                         });

}  // namespace
