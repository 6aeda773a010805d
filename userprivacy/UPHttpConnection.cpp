/*
 * Builds the policy request's address, sends it and turns the response into a plain answer for the
 * caller's handler. One request id is the whole state: 0 means that nothing is open, and sending,
 * answering and cancelling all keep it up to date.
 */
#include "userprivacy/UPHttpConnection.h"

#include "engine/platform/HttpClient.h"
#include "services/ServiceAddress.h"
#include "services/ServiceJson.h"

// The pending callback holds this object's pointer, so it must not outlive the object.
UPHttpConnection::~UPHttpConnection() {
    cancel();
}

std::string UPHttpConnection::getUrlUserPrivacy(bool development) {
    return ServiceAddress::getBase(WebService::Privacy, development) + kPath;
}

std::string UPHttpConnection::requestUrl(bool development, const std::string& gameId,
                                         const std::string& countryCode, int version) {
    // The version is an integer and needs no encoding; a game id "a&b" goes in as a%26b, so it
    // cannot start a new parameter.
    return getUrlUserPrivacy(development) + "?" + "gameId=" + ServiceAddress::queryValue(gameId) +
           "&" + "cc=" + ServiceAddress::queryValue(countryCode) + "&" +
           "version=" + std::to_string(version);
}

void UPHttpConnection::upGetPrivacyPolicyData(const std::string& gameId,
                                              const std::string& countryCode, int version,
                                              bool development, AnswerHandler onAnswer) {
    cancel();
    eng::HttpRequest request(requestUrl(development, gameId, countryCode, version),
                             "privacy policy");
    request.setTimeouts(kConnectSeconds, kTotalSeconds);
    request.setMaxBodySize(ServiceJson::kMaxBodyBytes);
    // The callback must run after send returns, or this assignment would bring back an id already
    // cleared.
    requestId_ = eng::HttpClient::getInstance()->send(
        request, [this, onAnswer = std::move(onAnswer)](const eng::HttpResponse& response) {
            // Cleared before the handler runs, so that the handler sees nothing pending and can
            // send again without its new id being lost.
            requestId_ = 0;
            onAnswer(responcePrivacyPolicyData(response));
        });
}

void UPHttpConnection::cancel() {
    if (requestId_ != 0) eng::HttpClient::getInstance()->cancel(requestId_);
    requestId_ = 0;
}

UPPolicyAnswer UPHttpConnection::responcePrivacyPolicyData(const eng::HttpResponse& response) {
    UPPolicyAnswer answer;
    rapidjson::Document document;
    if (!checkResponce(response) || !getResponceJson(getResponceData(response), document)) {
        return answer;
    }
    // An absent "success" compares unequal to true, so it reads as not usable. The other members
    // are filled in regardless, so callers check usable first.
    answer.usable = ServiceJson::getBool(document, "success") == true;
    answer.accepted = ServiceJson::getBool(document, "accepted");
    answer.version = ServiceJson::getInt(document, "version");
    answer.privacyPolicy = ServiceJson::getString(document, "privacyPolicy");
    return answer;
}

bool UPHttpConnection::checkResponce(const eng::HttpResponse& response) {
    return response.isSucceed();
}

std::string UPHttpConnection::getResponceData(const eng::HttpResponse& response) {
    return response.getResponseDataString();
}

bool UPHttpConnection::getResponceJson(const std::string& body, rapidjson::Document& document) {
    return ServiceJson::parse(body, document);
}
