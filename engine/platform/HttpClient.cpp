#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/director/Director.h"
#include "engine/platform/UrlOrigin.h"

namespace eng {

namespace {

// Rounds to the nearest millisecond: 1.2346 s becomes 1235.1 and is cut to 1235, where a bare cast
// would give 1234.
long toMilliseconds(double seconds) {
    return static_cast<long>(seconds * 1000.0 + 0.5);
}

CURLM* asMulti(void* p) {
    return static_cast<CURLM*>(p);
}

}  // namespace

struct HttpClient::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    std::string url;  // the request's, or the redirect's being followed
    int redirects = 0;
    double totalSeconds = 0.0;  // for the whole exchange, redirects included
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    HttpCallback callback;
    std::vector<char> body;
    bool bodyTooLarge = false;
    bool refusedRedirect = false;
    char error[CURL_ERROR_SIZE] = {};

    // libcurl uses the header list without copying it, so the list lives as long as the Transfer.
    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    // libcurl's write callback: keeps the body, or stops the transfer (a
    // short count) once it would grow past the request's limit.
    static size_t appendBody(char* data, size_t size, size_t count, void* userp) {
        auto* t = static_cast<Transfer*>(userp);
        const size_t bytes = size * count;
        const size_t limit = t->request.getMaxBodySize();
        // The body never exceeds a non-zero limit, so the subtraction cannot wrap, as adding the
        // sizes could. With a limit of 100 and 90 bytes held, 10 more are kept and 11 stop the
        // transfer.
        if (limit > 0 && bytes > limit - t->body.size()) {
            t->bodyTooLarge = true;
            return 0;
        }
        t->body.insert(t->body.end(), data, data + bytes);
        return bytes;
    }
};

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // The easy handles have to leave the multi handle before it is cleaned up.
    cancelAll();
    if (multi_) curl_multi_cleanup(asMulti(multi_));
}

void HttpClient::ensureFrameListener() {
    // The listener is added at the first send(), and the flag keeps later sends from adding it
    // again, which would poll more than once a frame.
    if (listening_) return;
    listening_ = true;
    Director::getInstance()->addFrameListener(this, [this](float) { poll(); });
}

std::unique_ptr<HttpClient::Transfer> HttpClient::makeTransfer(const HttpRequest& request) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    auto t = std::make_unique<Transfer>();
    t->easy = easy;
    t->request = request;
    double connect =
        request.getConnectTimeout() > 0 ? request.getConnectTimeout() : defaultConnectTimeout_;
    double total = request.getTimeout() > 0 ? request.getTimeout() : defaultTimeout_;
    for (const std::string& line : request.getHeaders()) {
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    t->url = request.getUrl();
    t->totalSeconds = total;
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are ours to judge (followRedirect): libcurl would follow one
    // to any host.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A request dropped while its name is being looked up (cancel, cancelAll,
    // the exit) leaves libcurl's resolver thread to finish on its own rather
    // than waiting for it: a lookup that never answers cannot hold up the game.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(connect));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, toMilliseconds(total));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Transfer::appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    if (request.getMaxBodySize() > 0) {
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.getMaxBodySize()));
    }
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(t.get()));
    if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    return t;
}

uint64_t HttpClient::send(const HttpRequest& request, HttpCallback callback) {
    ensureFrameListener();
    std::unique_ptr<Transfer> t;
    if (multi_) t = makeTransfer(request);
    // The test of t comes first because it is null when either the multi handle or the easy handle
    // could not be made.
    if (!t || curl_multi_add_handle(asMulti(multi_), t->easy) != CURLM_OK) {
        HttpResponse response(request);
        response.setCurlCode(CURLE_FAILED_INIT);
        response.setErrorBuffer("the HTTP request could not be started");
        failedAtStart_.emplace_back(std::move(callback), std::move(response));
        return 0;
    }
    t->callback = std::move(callback);
    t->id = nextId_++;
    uint64_t id = t->id;
    transfers_.emplace(id, std::move(t));
    return id;
}

// poll() takes a finished transfer out of the map before its callback runs, so cancelling it from
// another callback of the same batch returns false and its callback still runs.
bool HttpClient::cancel(uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return false;
    curl_multi_remove_handle(asMulti(multi_), it->second->easy);
    transfers_.erase(it);
    return true;
}

void HttpClient::cancelAll() {
    // Tells a deliver() further up the call stack to drop the rest of its batch.
    ++generation_;
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(asMulti(multi_), t->easy);
    transfers_.clear();
    failedAtStart_.clear();
}

// A redirect within the request's origin (same scheme, host and port) goes
// on as the same transfer, in the time left of its time-out; false when the
// answer is not a redirect.
bool HttpClient::followRedirect(Transfer& t, int curlCode) {
    char* location = nullptr;
    if (curlCode != CURLE_OK ||
        curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK ||
        location == nullptr) {
        return false;
    }
    const std::string target = location;
    const std::optional<UrlOrigin> to = UrlOrigin::of(target);
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t.started).count();
    if (!to || to != UrlOrigin::of(t.url) || t.redirects >= kMaxRedirects ||
        elapsed >= t.totalSeconds) {
        t.refusedRedirect = true;
        return false;
    }
    curl_multi_remove_handle(asMulti(multi_), t.easy);
    ++t.redirects;
    t.url = target;
    t.body.clear();
    t.error[0] = '\0';
    curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, toMilliseconds(t.totalSeconds - elapsed));
    return curl_multi_add_handle(asMulti(multi_), t.easy) == CURLM_OK;
}

HttpResponse HttpClient::finish(Transfer& t, int curlCode) {
    HttpResponse response(t.request);
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    response.setResponseCode(status);
    response.setCurlCode(curlCode);
    response.setTimedOut(curlCode == CURLE_OPERATION_TIMEDOUT);
    if (t.bodyTooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        // The part that arrived is not handed on: nobody reads half an answer.
        response.setErrorBuffer("the answer is larger than " +
                                std::to_string(t.request.getMaxBodySize()) + " bytes");
        return response;
    }
    if (curlCode != CURLE_OK) {
        // Cut short (a time-out, a reset): what arrived is not the answer.
        response.setErrorBuffer(t.error[0] ? t.error
                                           : curl_easy_strerror(static_cast<CURLcode>(curlCode)));
        return response;
    }
    if (t.refusedRedirect) {
        response.setErrorBuffer("a redirect to another origin, or one too many, is not followed");
        return response;
    }
    response.setResponseData(std::move(t.body));
    if (!response.isSucceed()) {
        response.setErrorBuffer("HTTP status " + std::to_string(status));
    }
    return response;
}

void HttpClient::poll() {
    std::vector<std::pair<HttpCallback, HttpResponse>> done;
    done.swap(failedAtStart_);
    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(asMulti(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            int result = msg->data.result;
            char* priv = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
            auto* t = reinterpret_cast<Transfer*>(priv);
            if (followRedirect(*t, result)) continue;
            curl_multi_remove_handle(asMulti(multi_), easy);
            auto it = transfers_.find(t->id);
            done.emplace_back(std::move(t->callback), finish(*t, result));
            transfers_.erase(it);
        }
    }
    deliver(done);
}

// A step at once (after a frame that ran late too), then a step each time a
// transfer's socket wakes up, until the deadline.
void HttpClient::waitUntil(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    while (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(asMulti(multi_), &running);
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        if (left.count() <= 0) break;
        curl_multi_poll(asMulti(multi_), nullptr, 0, static_cast<int>(left.count()), nullptr);
    }
    std::this_thread::sleep_until(deadline);
}

void HttpClient::deliver(std::vector<std::pair<HttpCallback, HttpResponse>>& done) {
    // If this is 3 and a callback calls cancelAll(), the member becomes 4 and the remaining
    // callbacks are skipped.
    uint64_t generation = generation_;
    for (auto& [callback, response] : done) {
        if (generation != generation_) return;  // cancelAll() from inside a callback
        if (callback) callback(response);
    }
}

}  // namespace eng
