#pragma once
// LocalHttpServer: a small real HTTP/1.1 server on 127.0.0.1 for tests.
//
// Binds an ephemeral port on start(), answers each connection on its own
// thread (one request per connection, "Connection: close") and routes by
// exact path to handlers the test registers; unknown paths get 404. A
// handler may delay its answer, hang until the server stops, drip it byte
// by byte or break the connection half-way, which is how tests provoke
// client time-outs and failures. Every request is recorded.
//
//   testsupport::LocalHttpServer server;
//   server.on("/v3/l/hello", [](const auto& req) {
//       testsupport::HttpTestResponse r;
//       r.body = "{\"ok\":1}";
//       return r;
//   });
//   ASSERT_TRUE(server.start());
//   client.get(server.url("/v3/l/hello?gameId=3"));

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

struct HttpTestRequest {
    std::string method;                          // "GET"
    std::string target;                          // path and query as sent
    std::string path;                            // "/v3/l/hello"
    std::string query;                           // "gameId=3&cc=KR" (raw)
    std::map<std::string, std::string> params;   // query keys, percent-decoded
    std::map<std::string, std::string> headers;  // names lower-cased
};

struct HttpTestResponse {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    double delaySeconds = 0.0;  // wait this long before answering
    bool hang = false;          // never answer; the connection stays open until stop()
    bool omitLength = false;    // no Content-Length: the body ends when the connection closes
    std::vector<std::pair<std::string, std::string>> headers;
    // A slow answer: the body goes one byte at a time, this far apart.
    double dripSeconds = 0.0;
    // A connection that breaks: after this many bytes of the body the
    // connection is reset (RST), though the head announced the whole body.
    std::optional<size_t> resetAfterBytes;
};

class LocalHttpServer {
public:
    using Handler = std::function<HttpTestResponse(const HttpTestRequest&)>;

    LocalHttpServer() = default;
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Routes by exact path (no query). Register before or after start().
    void on(const std::string& path, Handler handler);
    // Answers with a fixed response.
    void on(const std::string& path, HttpTestResponse response);
    // Answers every path that has no route of its own (instead of 404).
    void onOtherPaths(Handler handler);

    bool start();  // binds 127.0.0.1 on a free port; false on failure
    void stop();   // closes everything, releases hanging answers, joins threads

    int port() const { return port_; }
    std::string baseUrl() const;                       // "http://127.0.0.1:PORT"
    std::string url(const std::string& target) const;  // baseUrl() + target

    std::vector<HttpTestRequest> requests() const;
    size_t requestCount() const;

    static std::string percentDecode(const std::string& s);

private:
    void acceptLoop();
    void serve(int fd);
    bool readRequest(int fd, HttpTestRequest& request);
    HttpTestResponse answer(const HttpTestRequest& request);
    // False when the connection was left to be reset rather than ended.
    bool sendAnswer(int fd, const HttpTestResponse& response);
    void waitOrStop(double seconds);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::map<std::string, Handler> routes_;
    Handler otherPaths_;
    std::vector<HttpTestRequest> requests_;
};

}  // namespace testsupport
