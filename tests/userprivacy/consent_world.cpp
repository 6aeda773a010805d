/*
 * Puts process-wide state (file paths, settings, the Java bridge, the service address,
 * UserPrivacy) into a known condition before a test and back again afterwards, using the values
 * saved in SetUp. A test first chooses the server's reply, then starts the flow, whose callback
 * appends to results. The waiting helpers poll the HTTP client by hand, since no frame runs
 * meanwhile. Popups are found by walking the node tree and pressed through the test director.
 */
#include "tests/userprivacy/consent_world.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "bridge/JavaSide.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "services/ServiceAddress.h"
#include "userprivacy/UserPrivacy.h"

void ConsentWorld::SetUp() {
    auto* files = eng::FileUtils::getInstance();
    previousWritable_ = files->getWritablePath();
    dir_ = std::make_unique<eng::TemporaryDirectory>();
    files->setWritablePath(dir_->path());
    if (const char* assets = std::getenv("CRYPTAL_ASSET_DIR")) files->setSearchPaths({assets});
    eng::Settings::getInstance()->reset();
    previousSide_ = JavaSide::install(std::make_unique<testsupport::ConsentDeviceSide>(device));
    // A failed ASSERT leaves SetUp at once, and GoogleTest still runs TearDown, so td_ can be null
    // there.
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(ServiceAddress::setOverride(server.baseUrl()));
    UserPrivacy::destroyInstance();
    td_ = std::make_unique<testsupport::TestDirector>();
}

void ConsentWorld::TearDown() {
    UserPrivacy::destroyInstance();
    eng::HttpClient::getInstance()->cancelAll();
    td_.reset();
    server.stop();
    ServiceAddress::setOverride("");
    JavaSide::install(std::move(previousSide_));
    eng::Settings::getInstance()->reset();
    // The old path goes back before dir_ is released, so FileUtils no longer names the temporary
    // directory when its owner goes.
    eng::FileUtils::getInstance()->setWritablePath(previousWritable_);
    dir_.reset();
}

void ConsentWorld::answerWith(const testsupport::HttpTestResponse& response) {
    server.on(kPolicyPath, response);
}

void ConsentWorld::answerJson(const std::string& body) {
    testsupport::HttpTestResponse response;
    response.body = body;
    response.contentType = "application/json";
    answerWith(response);
}

void ConsentWorld::neverAnswer() {
    testsupport::HttpTestResponse response;
    response.hang = true;
    answerWith(response);
}

void ConsentWorld::pointAtClosedPort() {
    const std::string closed = testsupport::LocalHttpServer::closedBaseUrl();
    // A failed ASSERT returns from this helper only; the calling test runs on unless it checks for
    // a fatal failure itself.
    ASSERT_FALSE(closed.empty());
    ASSERT_TRUE(ServiceAddress::setOverride(closed));
}

void ConsentWorld::storeEarlierAnswer(int version) {
    eng::Settings::getInstance()->setBool(UserPrivacy::kCheckKey, true);
    eng::Settings::getInstance()->setInt(UserPrivacy::kVersionKey, version);
}

std::string ConsentWorld::builtInPolicy() {
    return eng::FileUtils::getInstance()->getStringFromFile(UserPrivacy::kBuiltInPolicyFile);
}

void ConsentWorld::startFlow() {
    UserPrivacy::getInstance()->initUserPrivacy(
        "18", host(),
        [this](UPResultType result) {
            // The lambda holds a bare this, so the fixture must outlive the flow; TearDown
            // destroys UserPrivacy while the fixture still exists.
            results.push_back({result, frame()});
        },
        eng::Vec2(0.0f, 0.0f));
}

bool ConsentWorld::settleHttp() {
    auto* client = eng::HttpClient::getInstance();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The count is read again after each poll, so a request opened by a response callback is
    // waited for too. With nothing pending the result is true at once.
    while (client->getPendingCount() > 0) {
        if (std::chrono::steady_clock::now() > limit) return false;
        client->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool ConsentWorld::waitForRequest() {
    auto* client = eng::HttpClient::getInstance();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.requestCount() == 0) {
        if (std::chrono::steady_clock::now() > limit) return false;
        client->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int ConsentWorld::frame() const {
    return static_cast<int>(eng::Director::getInstance()->getTotalFrames());
}

eng::Node* ConsentWorld::host() const {
    return td_->scene();
}

std::vector<eng::Node*> ConsentWorld::allNodes() const {
    std::vector<eng::Node*> nodes{td_->scene()};
    // Breadth first, by index because push_back may reallocate the vector. A scene with children A
    // and B, where A has a child C, gives scene, A, B, C, so popup() prefers the shallower match.
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (eng::Node* child : nodes[i]->getChildren()) nodes.push_back(child);
    }
    return nodes;
}

void ConsentWorld::tapNode(eng::Node* node) {
    // The centre is taken in the node's own space and then converted: a 320 x 110 button is tapped
    // at its local (160, 55), wherever its parents place it.
    const eng::Size size = node->getContentSize();
    const eng::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
    td_->tap(at.x, at.y);
    step();
}
