#pragma once
// HttpClient: asynchronous HTTP GET for the game, one process-wide instance.
//
// Requests run on libcurl's multi interface, which the client advances once
// a frame from a director frame listener (it runs even while the director is
// paused) and while the main loop waits between frames (waitUntil); no
// thread of ours is involved. Each answer reaches its callback on
// the main thread, from inside that frame step, never from inside send().
// Only http and https URLs are fetched, with libcurl's certificate checks
// on. A redirect is followed only within the request's origin (the same
// scheme, host and port; see UrlOrigin), at most kMaxRedirects times, in
// the request's one time-out; any other redirect (another host or port,
// https to http, file://, a loop) is a failed request with its 3xx status
// and no body. A request may cap its body (setMaxBodySize): a
// longer answer is a failed request without a body, as is an answer cut
// short by a time-out or a broken connection (an error status keeps its body).
//
//   eng::HttpRequest request(url, "policy");
//   request.setTimeouts(5, 10);
//   eng::HttpClient::getInstance()->send(request, [](const eng::HttpResponse& r) {
//       if (r.isSucceed()) use(r.getResponseDataString());
//   });
//
// Main thread only. cancelAll() drops every request without calling back
// (for teardown: the owner of a callback is going away). Dropping a request
// never waits, not even for a name lookup that does not answer.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace eng {

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
public:
    static constexpr int kMaxRedirects = 5;

    static HttpClient* getInstance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request; the callback runs in a later frame. Returns an id
    // for cancel(); 0 only when the callback will report why it could not start.
    uint64_t send(const HttpRequest& request, HttpCallback callback);
    bool cancel(uint64_t id);  // false when it already finished
    void cancelAll();
    size_t getPendingCount() const { return transfers_.size() + failedAtStart_.size(); }
    // A request is out on the network (one that failed to start is not).
    bool hasOpenRequests() const { return !transfers_.empty(); }

    // Defaults for requests that set no time-outs of their own (seconds).
    void setTimeoutForConnect(double seconds) { defaultConnectTimeout_ = seconds; }
    double getTimeoutForConnect() const { return defaultConnectTimeout_; }
    void setTimeoutForRead(double seconds) { defaultTimeout_ = seconds; }
    double getTimeoutForRead() const { return defaultTimeout_; }

    // One step: advance the transfers and deliver what finished. The frame
    // listener calls it; tests may too.
    void poll();
    // The main loop's wait between frames: until `deadline`, the transfers go
    // on as their data comes (a request goes out, an answer is read whole),
    // so the next frame's poll() delivers what arrived meanwhile. No callback
    // runs here.
    void waitUntil(std::chrono::steady_clock::time_point deadline);

private:
    struct Transfer;
    HttpClient();
    void ensureFrameListener();
    std::unique_ptr<Transfer> makeTransfer(const HttpRequest& request);
    bool followRedirect(Transfer& transfer, int curlCode);
    HttpResponse finish(Transfer& transfer, int curlCode);
    void deliver(std::vector<std::pair<HttpCallback, HttpResponse>>& done);

    void* multi_ = nullptr;  // CURLM*
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<HttpCallback, HttpResponse>> failedAtStart_;
    uint64_t nextId_ = 1;
    uint64_t generation_ = 0;  // bumped by cancelAll, to stop a delivery in progress
    double defaultConnectTimeout_ = 10.0;
    double defaultTimeout_ = 30.0;
    bool listening_ = false;
};

}  // namespace eng
