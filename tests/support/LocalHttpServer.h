#pragma once
// LocalHttpServer: a small real HTTP/1.1 server on 127.0.0.1 for tests.
//
// Binds an ephemeral port on start(), answers each connection on its own
// thread (one request per connection, "Connection: close") and routes by
// exact path to handlers the test registers; unknown paths get 404. A
// handler may hang until the server stops, drip its answer byte by byte or
// break the connection half-way, which is how tests provoke client
// time-outs and failures; the answers to a held path wait until the test
// releases it, so a test decides when a slow answer comes, not a clock.
// Every request is recorded, and every answer counted once it is written.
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
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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
    bool hang = false;        // never answer; the connection stays open until stop()
    bool omitLength = false;  // no Content-Length: the body ends when the connection closes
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

    // Answers to `path` wait until release(path) (or stop()).
    void hold(const std::string& path);
    void release(const std::string& path);

    int port() const { return port_; }
    std::string baseUrl() const;                       // "http://127.0.0.1:PORT"
    std::string url(const std::string& target) const;  // baseUrl() + target
    // The base address of a port on 127.0.0.1 where nothing listens (one a
    // server bound and let go), so a connection is refused at once; empty
    // when no port could be bound.
    static std::string closedBaseUrl();

    std::vector<HttpTestRequest> requests() const;
    size_t requestCount() const;
    // Answers written to the end (or to a connection the client had closed).
    size_t answeredCount() const;

    static std::string percentDecode(const std::string& s);

private:
    void acceptLoop();
    void serve(int fd);
    bool readRequest(int fd, HttpTestRequest& request);
    HttpTestResponse answer(const HttpTestRequest& request);
    // False when the connection was left to be reset rather than ended.
    bool sendAnswer(int fd, const HttpTestResponse& response);
    void waitToAnswer(const std::string& path, bool hang);
    void waitOrStop(double seconds);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;  // a held path released, or stopping
    std::vector<std::thread> workers_;
    std::map<std::string, Handler> routes_;
    Handler otherPaths_;
    std::set<std::string> held_;
    std::vector<HttpTestRequest> requests_;
    size_t answered_ = 0;
};

}  // namespace testsupport
