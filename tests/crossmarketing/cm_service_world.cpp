/*
 * Runs the cross-promotion client against a local HTTP server, a recording Java side and a
 * temporary data folder, so that a test controls what the service, the device and the disk answer.
 * SetUp redirects these process-wide settings before it initialises the client, and TearDown
 * undoes them. A test serves a body, triggers a request, and then steps the director through
 * waitUntil() or settle() until the answer has been handled. Afterwards it looks at the client,
 * the files written, the requests seen and the Java calls.
 */
#include "tests/crossmarketing/cm_service_world.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Image.h"
#include "services/ServiceAddress.h"

void CMServiceWorld::SetUp() {
    auto* files = eng::FileUtils::getInstance();
    files->setWritablePath(dataDir_.path());
    if (const char* assets = std::getenv("CRYPTAL_ASSET_DIR")) files->setSearchPaths({assets});
    previousSide_ = JavaSide::install(
        std::make_unique<testsupport::RecordingJavaSide>(javaCalls_, JavaValue{}, deviceAnswers()));
    // The server must be running before its base address is taken. A failed assertion leaves SetUp
    // here, before the client is initialised.
    ASSERT_TRUE(server_.start());
    ASSERT_TRUE(ServiceAddress::setOverride(server_.baseUrl()));
    td_ = std::make_unique<testsupport::TestDirector>();
    client()->reset();
    client()->initialize("18", "Crossmarketing/img_close.png", "Crossmarketing/img_check.png",
                         "Crossmarketing/img_navigater.png");
}

void CMServiceWorld::TearDown() {
    // Requests are cancelled first so that no late answer reaches the client or a scene being
    // taken down. Clearing the pool after the director has gone releases objects still waiting
    // there, while the server and the Java side are still in place.
    eng::HttpClient::getInstance()->cancelAll();
    client()->reset();
    td_.reset();
    eng::AutoreleasePool::getInstance().clear();
    server_.stop();
    ServiceAddress::setOverride("");
    JavaSide::install(std::move(previousSide_));
}

testsupport::RecordingJavaSide::Answers CMServiceWorld::deviceAnswers() const {
    return {{"getCountryCode", std::string("KR")},
            {"getDeviceUniqueID", std::string(kDeviceId)},
            {"getReferrerData", std::string("utm_source=test")}};
}

bool CMServiceWorld::waitUntil(const std::function<bool()>& done, double seconds) {
    return td_->stepUntil(done, seconds);
}

bool CMServiceWorld::settle() {
    // False means that requests were still pending when the time ran out, so callers usually
    // assert the result.
    return waitUntil([] { return eng::HttpClient::getInstance()->getPendingCount() == 0; });
}

void CMServiceWorld::serveInstall(const std::string& body, int status) {
    testsupport::HttpTestResponse answer;
    answer.status = status;
    answer.body = body;
    answer.contentType = "application/json";
    server_.on(installPath(), answer);
}

void CMServiceWorld::serveAccess(const std::string& body, const std::string& uuid, int status) {
    testsupport::HttpTestResponse answer;
    answer.status = status;
    answer.body = body;
    answer.contentType = "application/json";
    server_.on(userPath(uuid) + "a", answer);
}

void CMServiceWorld::storeUuid(const std::string& uuid) {
    // Only the file changes; the client is not told. Store the uuid before the step that makes the
    // client read it.
    eng::FileUtils::getInstance()->writeStringToFile(uuid,
                                                     dataDir_.file(CrossMarketing::kUuidFile));
}

std::string CMServiceWorld::storedUuid() const {
    return eng::FileUtils::getInstance()->getStringFromFile(
        dataDir_.file(CrossMarketing::kUuidFile));
}

std::string CMServiceWorld::servePicture(const std::string& path, int width, int height) {
    testsupport::HttpTestResponse answer;
    answer.body = pngBytes(width, height);
    answer.contentType = "image/png";
    server_.on(path, answer);
    return answer.body;
}

std::string CMServiceWorld::pngBytes(int width, int height) {
    // Widening each factor before multiplying keeps the size from overflowing int. The fill below
    // wraps at 256: byte 36 is 255 and byte 37 is 6.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + 3);
    // A folder of its own keeps this picture out of dataDir_, where writtenFiles() would count it.
    const testsupport::TempDir scratch;
    const std::string file = scratch.file("picture.png");
    eng::Image(width, height, std::move(rgba)).saveToPng(file);
    const std::vector<uint8_t> bytes = eng::FileUtils::getInstance()->getDataFromFile(file);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> CMServiceWorld::writtenFiles() const {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dataDir_.path())) {
        // Folders are left out, so an empty cache folder still counts as nothing written.
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), dataDir_.path()).string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> CMServiceWorld::targets() const {
    std::vector<std::string> seen;
    for (const auto& request : server_.requests()) seen.push_back(request.target);
    return seen;
}

std::vector<std::string> CMServiceWorld::takeJavaCalls() {
    std::vector<std::string> calls;
    // Swapping empties the shared list but keeps the same vector object, which the installed Java
    // side goes on filling. Each call therefore returns only what came since the last one.
    calls.swap(*javaCalls_);
    return calls;
}
