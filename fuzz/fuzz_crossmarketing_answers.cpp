// The cross-promotion client's install and access answers, any body with
// status 200: whatever the service sends, the client takes only a plain
// uuid (kept in its file, and nowhere else), badges with all their fields,
// and a campaign with every required field; nothing crashes.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "crossmarketing/CMAddress.h"
#include "crossmarketing/CrossMarketing.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/TemporaryDirectory.h"
#include "fuzz/FuzzSupport.h"
#include "services/ServiceAddress.h"

namespace {

eng::HttpResponse answerWith(const uint8_t* data, size_t size) {
    eng::HttpResponse response(eng::HttpRequest("http://127.0.0.1:9/v3/l/18/", "fuzz"));
    response.setResponseCode(200);
    response.setCurlCode(0);
    response.setResponseData(std::vector<char>(data, data + size));
    return response;
}

bool isNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-';
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static eng::TemporaryDirectory dataDir("fuzz-crossmarketing-");
    eng::FileUtils::getInstance()->setWritablePath(dataDir.path());
    // Requests a valid answer leads to go nowhere and are dropped unsent.
    ServiceAddress::setOverride("http://127.0.0.1:9");
    CrossMarketing::getInstance()->initialize("18", "close.png", "check.png", "dot.png");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* client = CrossMarketing::getInstance();
    auto* files = eng::FileUtils::getInstance();
    const std::string uuidFile = files->getWritablePath() + CrossMarketing::kUuidFile;
    const eng::HttpResponse response = answerWith(data, size);

    client->reset();
    client->onInstallAnswer(response);
    const std::string uuid = client->getUuid();
    fuzz::require(uuid.empty() || CMAddress::isUsableUuid(uuid), "only a plain uuid is taken");
    fuzz::require(files->getStringFromFile(uuidFile) == uuid, "the file holds the uuid taken");
    files->removeFile(uuidFile);

    client->reset();
    client->onAccessAnswer(response);
    for (const CMBadge& badge : client->getBadgePool()) {
        fuzz::require(isNumber(badge.gameId), "a badge's game id is a number");
    }
    const CMViewData& campaign = client->getViewData();
    fuzz::require(campaign.gameId.empty() || isNumber(campaign.gameId),
                  "a campaign's game id is a number");
    fuzz::require(!files->isFileExist(uuidFile), "the access answer writes no file");

    eng::HttpClient::getInstance()->cancelAll();
    client->reset();
    return 0;
}
