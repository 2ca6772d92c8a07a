/*
 * Answers HTTP requests on the loopback interface from a table of prepared replies and keeps a log
 * of what was asked. One thread accepts connections and starts a worker for each, which reads a
 * request, logs it, picks the reply for its path, writes it and closes the connection. The routes,
 * the log, the open descriptors and the stop flag are shared between these threads and the caller
 * under mutex_. Stopping sets the flag, shuts the open sockets down and wakes the accept loop
 * through a pipe, so that the joins can finish.
 */
#include "local_http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace sw::test {
namespace {

// Without a '?' find returns npos and the whole target is kept; "/a?x=1" gives "/a".
std::string WithoutQuery(const std::string& target) {
    return target.substr(0, target.find('?'));
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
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

// False once the peer has gone; MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // send may take only part of the data, so the loop moves on by what was sent until nothing
        // is left.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

std::size_t ContentLength(const std::string& head) {
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The leading line break keeps the match at the start of a header line, so "X-Content-Length:"
    // does not count. The pattern is 17 characters long, hence the offset below, and lowering the
    // case leaves positions unchanged, so the index also fits head.
    const auto at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    return static_cast<std::size_t>(std::strtoull(head.c_str() + at + 17, nullptr, 10));
}

}  // namespace

HttpReply HttpReply::Ok(std::string body, std::string contentType) {
    HttpReply reply;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return reply;
}

HttpReply HttpReply::Status(int status, std::string body) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = "text/plain";
    return reply;
}

HttpReply HttpReply::Silent() {
    HttpReply reply;
    reply.silent = true;
    return reply;
}

HttpReply HttpReply::Redirect(std::string location, int status) {
    HttpReply reply;
    reply.status = status;
    reply.location = std::move(location);
    return reply;
}

// Returns the reply itself, so it can be chained onto a maker, as in Ok(body).Delay(0.5).
HttpReply& HttpReply::Delay(double seconds) {
    delaySeconds = seconds;
    return *this;
}

HttpReply& HttpReply::Padding(std::size_t bytes) {
    paddingBytes = bytes;
    return *this;
}

LocalHttpServer::LocalHttpServer() {
    int wake[2];
    if (::pipe(wake) != 0) return;
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, which lets the system choose a free one; getsockname then reads back
    // which one it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    // Set only once the socket is listening, so every earlier return leaves port_ at -1 and no
    // accept thread running.
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The threads must be joined before the descriptors close, because the accept loop still polls
    // two of them.
    Stop();
    for (int fd : {listenFd_, wakeRead_, wakeWrite_})
        if (fd >= 0) ::close(fd);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::Route(const std::string& path, HttpReply reply) {
    RouteSequence(path, {std::move(reply)});
}

void LocalHttpServer::RouteSequence(const std::string& path, std::vector<HttpReply> replies) {
    std::lock_guard lock(mutex_);
    // Replaces any earlier route for the path and starts its count at 0 again.
    routes_[path] = Route_{std::move(replies), 0};
}

std::vector<HttpRequest> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int LocalHttpServer::Count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(requests_.begin(), requests_.end(),
                      [&](const HttpRequest& r) { return WithoutQuery(r.path) == path; }));
}

void LocalHttpServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        // A repeated call ends here, as when the destructor runs after an explicit Stop.
        if (stopping_) return;
        stopping_ = true;
        // Wakes workers blocked in recv or send; each closes its own descriptor.
        for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    stopped_.notify_all();
    // The byte is never read, so the pipe stays readable and the accept loop sees it even if it
    // was not polling yet.
    if (wakeWrite_ >= 0) (void)!::write(wakeWrite_, "x", 1);
    // The acceptor goes first because it is what adds to workers_; after this join the list can be
    // walked without the lock. The lock must be free here, since each worker takes it to finish.
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& worker : workers_)
        if (worker.joinable()) worker.join();
}

void LocalHttpServer::AcceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        // Checked before the listening socket, so a stop wins over a waiting connection. After an
        // interrupted poll both revents are still 0 and the loop goes round again.
        if (fds[1].revents != 0) return;
        if ((fds[0].revents & POLLIN) == 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Held across the check and the registration: either Stop finds this descriptor in open_,
        // or stopping_ is seen here and no worker starts.
        std::lock_guard lock(mutex_);
        if (stopping_) {
            ::close(fd);
            return;
        }
        open_.push_back(fd);
        workers_.emplace_back([this, fd] { Serve(fd); });
    }
}

bool LocalHttpServer::WaitStopped(double seconds) {
    std::unique_lock lock(mutex_);
    if (seconds < 0) {
        stopped_.wait(lock, [this] { return stopping_; });
        return true;
    }
    // True when the server stopped, false when the time ran out first.
    return stopped_.wait_for(lock, std::chrono::duration<double>(seconds),
                             [this] { return stopping_; });
}

HttpReply LocalHttpServer::Pick(const std::string& path) {
    std::lock_guard lock(mutex_);
    const auto found = routes_.find(path);
    if (found == routes_.end() || found->second.replies.empty())
        return HttpReply::Status(404, "not found");
    Route_& route = found->second;
    // With three replies, successive requests get indexes 0, 1, 2, 2. The empty case has returned
    // above, as size() - 1 would wrap around.
    const std::size_t index = std::min(route.served, route.replies.size() - 1);
    ++route.served;
    return route.replies[index];
}

void LocalHttpServer::Serve(int fd) {
    std::string data;
    char buffer[16384];
    std::size_t headEnd = std::string::npos;
    // Reads until the head and the announced body are in: a head ending at 50 with Content-Length
    // 10 needs 50 + 4 + 10 = 64 bytes.
    while (headEnd == std::string::npos || data.size() < headEnd + 4 + ContentLength(data)) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
        if (headEnd == std::string::npos) headEnd = data.find("\r\n\r\n");
    }
    if (headEnd != std::string::npos) {
        HttpRequest request;
        // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters
        // from index 4.
        const auto firstSpace = data.find(' ');
        const auto secondSpace = data.find(' ', firstSpace + 1);
        request.method = data.substr(0, firstSpace);
        if (firstSpace != std::string::npos)
            request.path = data.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        request.body = data.substr(headEnd + 4);
        {
            std::lock_guard lock(mutex_);
            // Logged before the reply goes out, so a client that has its answer will find its
            // request in the log.
            requests_.push_back(request);
        }
        const HttpReply reply = Pick(WithoutQuery(request.path));
        if (reply.silent) {
            WaitStopped(-1);
        } else if (reply.delaySeconds <= 0 || !WaitStopped(reply.delaySeconds)) {
            std::string head =
                "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                "\r\nContent-Type: " + reply.contentType +
                "\r\nContent-Length: " + std::to_string(reply.body.size() + reply.paddingBytes) +
                "\r\nConnection: close\r\n";
            if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
            head += "\r\n";
            bool open = SendAll(fd, head.data(), head.size()) &&
                        SendAll(fd, reply.body.data(), reply.body.size());
            const std::string padding(64 * 1024, 'x');
            // Sent in pieces of at most 64 KiB, so 100000 bytes go as 65536 and 34464; a failed
            // send ends the loop early.
            for (std::size_t left = reply.paddingBytes; open && left > 0;) {
                const std::size_t chunk = std::min(left, padding.size());
                open = SendAll(fd, padding.data(), chunk);
                left -= chunk;
            }
        }
    }
    // Forgetting and closing the descriptor under one lock keeps Stop from shutting down a number
    // the system has already reused.
    std::lock_guard lock(mutex_);
    open_.erase(std::remove(open_.begin(), open_.end(), fd), open_.end());
    ::close(fd);
}

}  // namespace sw::test
