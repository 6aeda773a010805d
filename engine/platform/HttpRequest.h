#pragma once
// HttpRequest: one GET request for HttpClient, a plain value.
//
// It carries the URL, a tag the caller chooses to tell its answers apart,
// extra header lines, its own time-outs (seconds; 0 keeps the client's
// defaults) and the largest body it accepts (0: no limit).
//
//   eng::HttpRequest request("http://127.0.0.1:8080/v3/l/hello", "hello");
//   request.setTimeouts(5.0, 10.0);
//   request.setMaxBodySize(1024 * 1024);

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class HttpRequest {
public:
    HttpRequest() = default;
    HttpRequest(std::string url, std::string tag = "")
        : url_(std::move(url)), tag_(std::move(tag)) {}

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // "Name: value" lines sent with the request.
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // Time to connect, and for the whole transfer, in seconds; 0 = default.
    void setConnectTimeout(double seconds) { connectTimeout_ = seconds; }
    double getConnectTimeout() const { return connectTimeout_; }
    void setTimeout(double seconds) { timeout_ = seconds; }
    double getTimeout() const { return timeout_; }
    void setTimeouts(double connectSeconds, double totalSeconds) {
        connectTimeout_ = connectSeconds;
        timeout_ = totalSeconds;
    }

    // A longer answer body fails the request (as soon as the excess arrives,
    // or at once when the server announces its length); 0 = no limit.
    void setMaxBodySize(size_t bytes) { maxBodySize_ = bytes; }
    size_t getMaxBodySize() const { return maxBodySize_; }

private:
    std::string url_;
    std::string tag_;
    std::vector<std::string> headers_;
    double connectTimeout_ = 0.0;
    double timeout_ = 0.0;
    size_t maxBodySize_ = 0;
};

}  // namespace eng
