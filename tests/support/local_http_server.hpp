#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sw::test {

/// What the server answers on one path. Built with the named makers below (designated
/// initialisers that leave members out do not pass the warnings-as-errors build).
struct HttpReply {
    static HttpReply Ok(std::string body, std::string contentType = "application/json");
    static HttpReply Status(int status, std::string body = "");
    static HttpReply Silent();
    static HttpReply Redirect(std::string location, int status = 302);
    HttpReply& Delay(double seconds);
    HttpReply& Padding(std::size_t bytes);

    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    /// Waited before answering (the server's stop cuts it short).
    double delaySeconds = 0.0;
    /// Reads the request and never answers, holding the connection until the server stops.
    bool silent = false;
    /// This many bytes of 'x' streamed after `body` (Content-Length counts them), for
    /// clients that must cut an oversized download short.
    std::size_t paddingBytes = 0;
    /// Sent as a Location header when not empty (redirects).
    std::string location;
};

struct HttpRequest {
    std::string method;
    std::string path;  ///< the request target, query included
    std::string body;
};

/// An HTTP/1.1 server on 127.0.0.1 and a free port, serving each connection on its own
/// thread until it is destroyed. Paths without a route answer 404.
class LocalHttpServer {
  public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// The port listened on, or -1 when no socket could be opened.
    int port() const { return port_; }
    /// "http://127.0.0.1:PORT" followed by `path` (which starts with '/').
    std::string Url(const std::string& path) const;

    /// Every request to `path` (query ignored) gets `reply` from now on.
    void Route(const std::string& path, HttpReply reply);
    /// The n-th request to `path` gets replies[n]; the last one repeats.
    void RouteSequence(const std::string& path, std::vector<HttpReply> replies);

    /// Every request received so far, in arrival order.
    std::vector<HttpRequest> Requests() const;
    /// How many requests asked for `path` (query ignored).
    int Count(const std::string& path) const;

    /// Closes the listening socket and every connection, and joins the threads.
    void Stop();

  private:
    struct Route_ {
        std::vector<HttpReply> replies;
        std::size_t served = 0;
    };

    void AcceptLoop();
    void Serve(int fd);
    HttpReply Pick(const std::string& path);
    bool WaitStopped(double seconds);

    int listenFd_ = -1;
    int port_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Route_> routes_;
    std::vector<HttpRequest> requests_;
    std::vector<int> open_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

}  // namespace sw::test
