#pragma once
// ConsentWorld: the world of a test of the consent flow or of the loading
// scene that starts it. The headless director runs an empty scene on the
// manual clock (frames of 1/60 s); the writable directory and the settings
// are fresh; the device is a ConsentDevice the test sets up (country,
// advertising setting); the policy server is a real LocalHttpServer on
// 127.0.0.1 that the services' base address points at; and UserPrivacy is
// made afresh, as at the start of a process.
//
// The game's clock and the server's run apart: the manual clock moves only
// when the test steps frames, the server answers in real time. settleHttp()
// waits in real time, without a frame, until the request is answered, so a
// test decides at which frame an answer arrives.
//
//   class Consent : public ConsentWorld {};
//   TEST_F(Consent, ...) {
//       device->country = "FR";
//       answerJson(R"({"success":true,"accepted":true,"version":0})");
//       startFlow();
//       ASSERT_TRUE(settleHttp());
//       step();
//       tapButton(popup<UPAgreementPopup>()->getRightButton());
//   }

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/TemporaryDirectory.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestDirector.h"
#include "tests/userprivacy/consent_device_side.h"
#include "userprivacy/UPResultType.h"

class JavaSide;

namespace eng {
class Node;
}  // namespace eng

class ConsentWorld : public ::testing::Test {
protected:
    static constexpr const char* kPolicyPath = "/v3/privacyPolicy/";

    void SetUp() override;
    void TearDown() override;

    // What the policy server answers (set before the flow starts).
    void answerWith(const testsupport::HttpTestResponse& response);
    void answerJson(const std::string& body);
    // The server takes the request and never answers.
    void neverAnswer();
    // The services' base names a port where nothing listens.
    void pointAtClosedPort();

    // A player who answered before: the stored result and version.
    void storeEarlierAnswer(int version);
    // The text of the built-in policy asset.
    static std::string builtInPolicy();

    // UserPrivacy::initUserPrivacy("18", the running scene, record, (0, 0)).
    void startFlow();
    // Real time, no frame: until no request is open (false after 10 s).
    bool settleHttp();
    // Real time, no frame: until the server holds a request (false after 10 s).
    bool waitForRequest();

    void step(int frames = 1) { td_->step(frames); }
    void stepSeconds(float seconds) { td_->stepSeconds(seconds); }
    // Frames since the director was reset.
    int frame() const;
    testsupport::TestDirector& td() { return *td_; }
    eng::Node* host() const;

    // The first node of that type in the running scene, or null.
    template <typename Popup>
    Popup* popup() const {
        for (eng::Node* node : allNodes()) {
            if (auto* found = dynamic_cast<Popup*>(node)) return found;
        }
        return nullptr;
    }
    template <typename Popup>
    int popupCount() const {
        int count = 0;
        for (eng::Node* node : allNodes()) count += dynamic_cast<Popup*>(node) ? 1 : 0;
        return count;
    }
    // A player's tap at the centre of the node, then a frame.
    void tapNode(eng::Node* node);

    struct Result {
        UPResultType result;
        int frame;  // the frame it was reported in
    };
    std::vector<Result> results;
    std::shared_ptr<testsupport::ConsentDevice> device =
        std::make_shared<testsupport::ConsentDevice>();
    testsupport::LocalHttpServer server;

private:
    // Every node of the running scene.
    std::vector<eng::Node*> allNodes() const;

    std::unique_ptr<eng::TemporaryDirectory> dir_;
    std::string previousWritable_;
    std::unique_ptr<testsupport::TestDirector> td_;
    std::unique_ptr<JavaSide> previousSide_;
};
