#pragma once
// HttpResponse: the answer to one HttpRequest, handed to its callback.
//
// Both layers of the outcome stay visible: the transfer's result (libcurl's
// code, 0 when the exchange itself worked) and the HTTP status (0 when no
// answer came). isSucceed() holds only when the transfer worked AND the
// status is 2xx; a 404 is therefore a failure that still shows its status
// and body. getErrorBuffer() says why in words when it failed.

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HttpRequest.h"

namespace eng {

class HttpResponse {
public:
    HttpResponse() = default;
    explicit HttpResponse(HttpRequest request) : request_(std::move(request)) {}

    const HttpRequest& getRequest() const { return request_; }
    const std::string& getTag() const { return request_.getTag(); }
    const std::string& getUrl() const { return request_.getUrl(); }

    bool isSucceed() const { return curlCode_ == 0 && responseCode_ >= 200 && responseCode_ < 300; }
    long getResponseCode() const { return responseCode_; }
    int getCurlCode() const { return curlCode_; }
    bool isTimedOut() const { return timedOut_; }
    const std::string& getErrorBuffer() const { return error_; }
    const std::vector<char>& getResponseData() const { return data_; }
    std::string getResponseDataString() const { return std::string(data_.begin(), data_.end()); }

    // Filled in by HttpClient.
    void setResponseCode(long code) { responseCode_ = code; }
    void setCurlCode(int code) { curlCode_ = code; }
    void setTimedOut(bool timedOut) { timedOut_ = timedOut; }
    void setErrorBuffer(const std::string& error) { error_ = error; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }

private:
    HttpRequest request_;
    long responseCode_ = 0;
    int curlCode_ = 0;
    bool timedOut_ = false;
    std::string error_;
    std::vector<char> data_;
};

}  // namespace eng
