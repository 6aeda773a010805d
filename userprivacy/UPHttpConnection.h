#pragma once
// UPHttpConnection: the consent flow's client of the policy server. It sends
// the one GET request of a start (base + "/v3/privacyPolicy/?gameId=..&cc=..
// &version=..") through the engine's HTTP client and hands its owner what
// the answer says as a UPPolicyAnswer, on the main thread. The answer is
// untrusted: a failed exchange, a body over 1 MB, a body that is not a JSON
// object with "success": true, or members of other types than expected all
// read as "not usable" or as absent members. Owned by UserPrivacy; a
// request still open when it is cancelled or destroyed never calls back.

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {
class HttpResponse;
}

// What one answer of the policy server says.
struct UPPolicyAnswer {
    bool usable = false;  // the exchange worked and "success" is true
    std::optional<bool> accepted;
    std::optional<int> version;
    std::optional<std::string> privacyPolicy;
};

class UPHttpConnection {
public:
    using AnswerHandler = std::function<void(const UPPolicyAnswer&)>;

    static constexpr const char* kPath = "/v3/privacyPolicy/";
    // Bounds of the request itself; the flow decides after 5 s of its own.
    static constexpr double kConnectSeconds = 10.0;
    static constexpr double kTotalSeconds = 15.0;

    UPHttpConnection() = default;
    ~UPHttpConnection();
    UPHttpConnection(const UPHttpConnection&) = delete;
    UPHttpConnection& operator=(const UPHttpConnection&) = delete;

    // The policy server's address: the live or the development base + kPath.
    static std::string getUrlUserPrivacy(bool development);
    // The request's address; the game id and the country go in percent-encoded.
    static std::string requestUrl(bool development, const std::string& gameId,
                                  const std::string& countryCode, int version);

    // Sends the request (cancelling one still open); onAnswer runs once, in a
    // later frame, unless cancel() comes first.
    void upGetPrivacyPolicyData(const std::string& gameId, const std::string& countryCode,
                                int version, bool development, AnswerHandler onAnswer);
    void cancel();
    bool isPending() const { return requestId_ != 0; }

    // Reads a response into an answer.
    static UPPolicyAnswer responcePrivacyPolicyData(const eng::HttpResponse& response);
    // The exchange worked (2xx).
    static bool checkResponce(const eng::HttpResponse& response);
    static std::string getResponceData(const eng::HttpResponse& response);
    // False when the body is not JSON (see ServiceJson::parse).
    static bool getResponceJson(const std::string& body, rapidjson::Document& document);

private:
    uint64_t requestId_ = 0;
};
