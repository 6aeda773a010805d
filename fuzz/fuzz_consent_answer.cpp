// The consent flow's answer from the policy server, any body with status
// 200, read and then acted on: the flow decides at once (a result, or the
// agreement popup), keeps a policy text only when it is a newer one of a
// bounded size, and nothing crashes.

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "userprivacy/UPHttpConnection.h"
#include "userprivacy/UserPrivacy.h"

// libFuzzer calls this once, before the first input. It sets up what the inputs share: a writable
// directory, the search path if the environment names one, and a running scene for each input to
// attach its host node to.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Static, so that the directory object outlives this function and serves every later input.
    static eng::TemporaryDirectory dataDir("fuzz-consent-");
    auto* files = eng::FileUtils::getInstance();
    files->setWritablePath(dataDir.path());
    if (const char* assets = std::getenv("CRYPTAL_ASSET_DIR")) files->setSearchPaths({assets});
    eng::Director::getInstance()->reset();
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::HttpResponse response(eng::HttpRequest("http://127.0.0.1:9/v3/privacyPolicy/", "fuzz"));
    response.setResponseCode(200);
    response.setCurlCode(0);
    response.setResponseData(std::vector<char>(data, data + size));
    const UPPolicyAnswer answer = UPHttpConnection::responcePrivacyPolicyData(response);

    // Settings and the flow are shared by the whole process. Both start afresh here, so that an
    // input's result doesn't depend on those run before it.
    eng::Settings::getInstance()->reset();
    UserPrivacy::destroyInstance();
    UserPrivacy* flow = UserPrivacy::getInstance();
    eng::Node* host = eng::Node::create();
    eng::Director::getInstance()->getRunningScene()->addChild(host);
    int results = 0;
    // The target and callback must be in place before the answer is passed in, since the checks
    // below expect a decision by the time that call returns.
    flow->setTarget(host);
    flow->setPopupEndedCallback([&results](UPResultType) { ++results; });
    flow->responcePrivacyPolicyData(answer);

    fuzz::require(results == 1 || !host->getChildren().empty(),
                  "the flow decides at once: a result or a popup");
    fuzz::require(results <= 1, "one result at most");
    const std::string& text = flow->getPolicyText();
    fuzz::require(text.size() <= UserPrivacy::kMaxPolicyTextBytes, "a bounded policy text");
    if (flow->isNewPolicy()) {
        // The version is optional, so its presence is tested before it is read. A flow that
        // reports a new policy after an answer with no version, or with version 0, breaks the
        // property.
        fuzz::require(
            answer.version && *answer.version == flow->getPolicyVersion() && *answer.version > 0,
            "a new policy comes with its newer version");
    }

    // The callback holds a reference to the local counter, so the flow is destroyed while that
    // counter still exists.
    UserPrivacy::destroyInstance();
    host->removeFromParent();
    eng::HttpClient::getInstance()->cancelAll();
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    return 0;
}
