/*
 * Serves canned HTTP answers to tests from real sockets. start() binds and launches one accept
 * thread, which gives each connection a worker thread that reads the request, records it, asks the
 * handler, waits if told to and writes the answer. Routes, held paths, records and the worker list
 * are shared under one mutex, while stopping_ is atomic so that loops can check it without the
 * lock. Blocking steps either poll in short slices or wait on released_, which lets stop() end
 * them and join every thread.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>

namespace testsupport {

namespace {

constexpr int kBacklog = 128;
// How long a thread may sit in poll() before it looks at stopping_ again, and so roughly how long
// stop() can be kept waiting by it.
constexpr int kPollMs = 20;
// Checked before each read, so a head may pass it by up to one buffer before it is refused.
constexpr size_t kMaxHeaderBytes = 64 * 1024;

const char* reasonFor(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char can hold for bytes above
    // 127; hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send() may take only part of the data, so the loop goes on from where it stopped.
        // MSG_NOSIGNAL makes a connection closed by the client an error here instead of a SIGPIPE
        // that would end the test program. The error is dropped and the caller goes on as if all
        // was sent.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// Splits before decoding, so an encoded "&" or "=" stays inside its value. Empty pairs are
// skipped, a key without "=" gets an empty value and the last of equal keys wins: "a=1&&b&a=2"
// gives a = "2" and b = "".
std::map<std::string, std::string> parseQuery(const std::string& query) {
    std::map<std::string, std::string> params;
    size_t start = 0;
    while (start <= query.size() && !query.empty()) {
        size_t amp = query.find('&', start);
        std::string pair = query.substr(start, amp == std::string::npos ? amp : amp - start);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            std::string key = pair.substr(0, eq);
            std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
            params[LocalHttpServer::percentDecode(key)] = LocalHttpServer::percentDecode(value);
        }
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return params;
}

}  // namespace

LocalHttpServer::~LocalHttpServer() {
    // The threads must be joined before the members go: destroying a joinable std::thread ends the
    // program.
    stop();
}

void LocalHttpServer::on(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(handler);
}

void LocalHttpServer::on(const std::string& path, HttpTestResponse response) {
    on(path, [response](const HttpTestRequest&) { return response; });
}

void LocalHttpServer::onOtherPaths(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    otherPaths_ = std::move(handler);
}

bool LocalHttpServer::start() {
    if (listenFd_ >= 0) return true;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname() below reads back which it was.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd, kBacklog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return false;
    }
    // Set before the thread starts, because acceptLoop() reads them. Clearing stopping_ lets a
    // stopped server start again, with its routes and records kept.
    listenFd_ = fd;
    port_ = ntohs(addr.sin_port);
    stopping_ = false;
    acceptThread_ = std::thread([this] { acceptLoop(); });
    return true;
}

void LocalHttpServer::stop() {
    if (listenFd_ < 0) return;
    {
        // Changed under the lock so that a worker in waitToAnswer() cannot miss it between testing
        // its condition and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    // Joined before the workers, since only this thread adds to workers_; afterwards the list is
    // final.
    if (acceptThread_.joinable()) acceptThread_.join();
    // The workers need mutex_ to finish, so they are moved out under the lock and joined without
    // it. Joining with the lock held would deadlock.
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& t : workers) t.join();
    ::close(listenFd_);
    listenFd_ = -1;
}

void LocalHttpServer::hold(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_.insert(path);
}

void LocalHttpServer::release(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_.erase(path);
    }
    // Workers for different paths wait on the same condition, so all are woken and each checks its
    // own path.
    released_.notify_all();
}

std::string LocalHttpServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string LocalHttpServer::closedBaseUrl() {
    LocalHttpServer probe;
    if (!probe.start()) return {};
    const std::string base = probe.baseUrl();
    probe.stop();
    return base;
}

std::string LocalHttpServer::url(const std::string& target) const {
    return baseUrl() + target;
}

std::vector<HttpTestRequest> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A copy, because workers may add to the list as soon as the lock is gone.
    return requests_;
}

size_t LocalHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

size_t LocalHttpServer::answeredCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return answered_;
}

std::string LocalHttpServer::percentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            // A "+" means a space, as in form data, and a "%" without two hex digits after it is
            // kept as it stands: "a%20b+c%4" gives "a b c%4".
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit((unsigned char)s[i + 1]) &&
                   std::isxdigit((unsigned char)s[i + 2])) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

void LocalHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd pfd{listenFd_, POLLIN, 0};
        // A time-out and an error both lead back to the check of stopping_.
        if (::poll(&pfd, 1, kPollMs) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void LocalHttpServer::serve(int fd) {
    HttpTestRequest request;
    if (readRequest(fd, request)) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the wait below, so a test can see that a held request has arrived
            // while its answer is still pending.
            requests_.push_back(request);
        }
        // The handler runs before the wait, so a held answer has the content decided on arrival,
        // not at its release.
        HttpTestResponse response = answer(request);
        waitToAnswer(request.path, response.hang);
        // A worker woken by stop() sends nothing and just closes the connection.
        if (!stopping_) {
            const bool ended = sendAnswer(fd, response);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++answered_;
            }
            if (!ended) {
                ::close(fd);  // with a zero linger: a reset, no orderly end
                return;
            }
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

bool LocalHttpServer::sendAnswer(int fd, const HttpTestResponse& response) {
    std::string head =
        "HTTP/1.1 " + std::to_string(response.status) + " " + reasonFor(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    if (!response.omitLength) {
        head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    }
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (response.resetAfterBytes) {
        // The head gives the length of the whole body while only the first part follows. A count
        // beyond the body sends all of it.
        sendAll(fd, head + response.body.substr(0, *response.resetAfterBytes));
        // A zero linger turns the close into a reset, as a dropped connection reads.
        const linger reset{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        return false;
    }
    if (response.dripSeconds <= 0.0) {
        sendAll(fd, head + response.body);
        return true;
    }
    sendAll(fd, head);
    // The wait comes before each byte, the first included: three bytes at 0.5 seconds take about
    // 1.5 seconds after the head.
    for (size_t i = 0; i < response.body.size() && !stopping_; ++i) {
        waitOrStop(response.dripSeconds);
        sendAll(fd, response.body.substr(i, 1));
    }
    return true;
}

bool LocalHttpServer::readRequest(int fd, HttpTestRequest& request) {
    std::string data;
    char buf[4096];
    // Reads up to the blank line that ends the head. A request body is not parsed, and a client
    // that closes early, or a stop, gives false.
    while (data.find("\r\n\r\n") == std::string::npos) {
        if (stopping_ || data.size() > kMaxHeaderBytes) return false;
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, kPollMs) <= 0) continue;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        data.append(buf, static_cast<size_t>(n));
    }
    size_t lineEnd = data.find("\r\n");
    std::string line = data.substr(0, lineEnd);
    size_t sp1 = line.find(' ');
    // Without a first space, sp1 + 1 wraps round to 0 and this search finds nothing either, so the
    // check below covers both.
    size_t sp2 = line.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return false;
    request.method = line.substr(0, sp1);
    request.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t q = request.target.find('?');
    request.path = request.target.substr(0, q);
    request.query = q == std::string::npos ? "" : request.target.substr(q + 1);
    request.params = parseQuery(request.query);
    size_t pos = lineEnd + 2;
    size_t headEnd = data.find("\r\n\r\n");
    // The last header's line end is the start of the blank line, so pos then passes headEnd and
    // the loop ends. With no headers pos is past it from the start.
    while (pos < headEnd) {
        size_t end = data.find("\r\n", pos);
        std::string header = data.substr(pos, end - pos);
        size_t colon = header.find(':');
        if (colon != std::string::npos) {
            size_t v = header.find_first_not_of(' ', colon + 1);
            request.headers[lower(header.substr(0, colon))] =
                v == std::string::npos ? "" : header.substr(v);
        }
        pos = end + 2;
    }
    return true;
}

HttpTestResponse LocalHttpServer::answer(const HttpTestRequest& request) {
    // Copied under the lock but called without it, so a handler may use the server's own methods.
    // Handlers can run on several threads at once and must guard what they share.
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = routes_.find(request.path);
        handler = it != routes_.end() ? it->second : otherPaths_;
    }
    if (!handler) {
        HttpTestResponse notFound;
        notFound.status = 404;
        notFound.body = "not found";
        return notFound;
    }
    return handler(request);
}

// A hanging answer waits for stop(), a held one for the release of its path.
void LocalHttpServer::waitToAnswer(const std::string& path, bool hang) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A hanging answer ignores releases; only stopping_ ends its wait.
    released_.wait(lock, [&] { return stopping_ || (!hang && held_.count(path) == 0); });
}

void LocalHttpServer::waitOrStop(double seconds) {
    // The cap keeps a huge number of seconds from overflowing the clock's ticks.
    auto until = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(seconds > 1e6 ? 1e6 : seconds));
    while (!stopping_ && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace testsupport
