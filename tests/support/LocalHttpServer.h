/*
 * Gives an HTTP client under test a real server whose answers the test chooses. The constructor
 * opens the listener and starts a thread that accepts connections one after another; the test sets
 * a reply with SetReply, sends its requests to host(), then reads what came in from paths() and
 * aborted(). One mutex guards the reply and the paths, while the stop flag and the abort count are
 * atomic.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Testing {

// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers every request with the current reply, or holds
// the connection open until the client gives up.
class LocalHttpServer {
public:
    // With `hold` set nothing is sent back, so status and body have no effect.
    struct Reply {
        int status = 200;
        std::string body;
        bool hold = false;
    };

    LocalHttpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below, so tests
        // run in parallel do not clash.
        address.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(listener_, 4);
        socklen_t length = sizeof(address);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        stopping_ = true;
        // The flag is set first, so a held connection leaves its loop; the shutdown then wakes a
        // thread blocked in accept, which lets the join finish.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }

    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void SetReply(Reply reply) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }
    std::vector<std::string> paths() {
        std::lock_guard lock(mutex_);
        return paths_;
    }
    int aborted() const { return aborted_; }

private:
    void Serve() {
        while (!stopping_) {
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0)
                return;
            Handle(connection);
            close(connection);
        }
    }

    void Handle(int connection) {
        std::string request;
        char buffer[4096];
        // A request may arrive in pieces, so reading goes on until the blank line that ends its
        // headers.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<size_t>(got));
        }
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            // For "GET /a.png HTTP/1.1" the path starts at 4 and the next space is at 10, which
            // gives "/a.png".
            const size_t start = request.find(' ') + 1;
            paths_.push_back(request.substr(start, request.find(' ', start) - start));
            // Working on a copy frees the lock before the reply is sent or held, so SetReply and
            // paths() do not wait for the client.
            reply = reply_;
        }
        if (reply.hold) {
            while (!stopping_) {
                pollfd watch{connection, POLLIN, 0};
                // The 10 ms limit brings the loop back to the stop flag. Further bytes from the
                // client are dropped; an end or error of the stream counts as an abort.
                if (poll(&watch, 1, 10) > 0 && recv(connection, buffer, sizeof(buffer), 0) <= 0) {
                    ++aborted_;
                    return;
                }
            }
            return;
        }
        const std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                                 " Reply\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                                 std::to_string(reply.body.size()) + "\r\n\r\n";
        const std::string whole = head + reply.body;
        size_t sent = 0;
        while (sent < whole.size()) {
            // A send may take only part of the data, hence the loop, and MSG_NOSIGNAL keeps a
            // client that has left from ending the test process with SIGPIPE.
            const ssize_t put = send(connection, whole.data() + sent, whole.size() - sent, MSG_NOSIGNAL);
            if (put <= 0)
                return;
            sent += static_cast<size_t>(put);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> aborted_ = 0;
    std::mutex mutex_;
    Reply reply_;
    std::vector<std::string> paths_;
    std::thread thread_;
};

}  // namespace Engine::Testing
