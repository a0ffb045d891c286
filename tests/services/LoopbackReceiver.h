/*
 * Serves HTTP on one background thread that polls the listener and its open connections, gathers
 * each request until its body is complete, records it and then answers by mode. Tests read the
 * results from their own thread through copies taken under the mutex. The connection map has no
 * lock: the serving thread owns it until the destructor has joined that thread.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv::test {

// A small HTTP receiver on 127.0.0.1, on a port of its own, for the tests of the analytics
// posts. It records every request body it reads and answers in the way it was made to:
// properly, never (the connection is held open until the receiver goes), or with junk.
class LoopbackReceiver {
public:
    enum class Mode { Answers, NeverAnswers, AnswersJunk };

    explicit LoopbackReceiver(Mode mode = Mode::Answers) : mode_(mode) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The address was zeroed, so the port is 0 and the system picks a free one; getsockname
        // then reads back which. The thread starts last, once the listener and port are set.
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 128);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackReceiver() {
        // Stop and join come before any close, because until then the thread may still be using
        // the connections. The 20 ms poll time-out bounds how long an idle thread takes to notice
        // the flag.
        stop_ = true;
        thread_.join();
        for (const auto& [fd, request] : clients_) close(fd);
        close(listener_);
    }
    LoopbackReceiver(const LoopbackReceiver&) = delete;
    LoopbackReceiver& operator=(const LoopbackReceiver&) = delete;

    // A loopback address where nothing listens: a port that was just given back.
    static std::string DownUrl() {
        int port = 0;
        {
            LoopbackReceiver closed;
            port = closed.port_;
        }
        return "http://127.0.0.1:" + std::to_string(port);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> bodies() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_;
    }
    std::vector<std::string> paths() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return paths_;
    }
    int held() const { return held_; }  // requests read and not answered

private:
    void Serve() {
        while (!stop_) {
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            for (const auto& [fd, request] : clients_) fds.push_back({fd, POLLIN, 0});
            if (poll(fds.data(), fds.size(), 20) <= 0) continue;
            // A new connection starts with an empty request and is first polled in the next round,
            // as fds was built before it. Read() may erase map entries, which is why the loop
            // below walks fds and not the map.
            if (fds[0].revents & POLLIN) clients_[accept(listener_, nullptr, nullptr)];
            for (size_t i = 1; i < fds.size(); ++i) {
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) Read(fds[i].fd);
            }
        }
    }
    void Read(int fd) {
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            close(fd);
            clients_.erase(fd);
            return;
        }
        // A request can come in several pieces, so it is gathered per connection and looked at
        // again after each one. Without a Content-Length the body counts as empty.
        std::string& request = clients_[fd];
        request.append(buffer, static_cast<size_t>(n));
        const size_t headerEnd = request.find("\r\n\r\n");
        if (headerEnd == std::string::npos) return;
        const size_t lengthAt = request.find("Content-Length: ");
        const size_t length = lengthAt == std::string::npos ? 0 : std::stoul(request.substr(lengthAt + 16));
        // Complete once the header, its four-byte end mark and the whole body are there.
        if (request.size() < headerEnd + 4 + length) return;
        Record(request, headerEnd, length);
        // Answer() may erase the map entry that request refers to, so nothing may use request
        // after this call.
        Answer(fd);
    }
    void Record(std::string& request, size_t headerEnd, size_t length) {
        std::lock_guard<std::mutex> lock(mutex_);
        const size_t pathAt = request.find(' ') + 1;
        // In "POST /a.php HTTP/1.1" the path runs from index 5 to the next space.
        paths_.push_back(request.substr(pathAt, request.find(' ', pathAt) - pathAt));
        bodies_.push_back(request.substr(headerEnd + 4, length));
        request.clear();
    }
    void Answer(int fd) {
        static const std::string ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        static const std::string junk = "\x01\x02 not http at all \xff\xfe\r\n\r\n\x7f";
        if (mode_ == Mode::NeverAnswers) {
            // The connection stays in the map unanswered; it is closed when the client hangs up or
            // the receiver goes.
            ++held_;
            return;
        }
        const std::string& answer = mode_ == Mode::Answers ? ok : junk;
        // MSG_NOSIGNAL keeps a client that has already hung up from ending the test process with
        // SIGPIPE.
        send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(fd);
        clients_.erase(fd);
    }

    Mode mode_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> held_{0};
    std::map<int, std::string> clients_;  // the serving thread's own
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::vector<std::string> paths_;
    std::thread thread_;
};

}  // namespace qv::test
