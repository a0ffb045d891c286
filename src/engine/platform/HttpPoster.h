#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace qv {

// Fire-and-forget HTTP form posts on libcurl's multi interface. Nothing here blocks: PostForm
// only queues the request and Poll, called once a frame on the main thread, moves every
// transfer on as far as it can go without waiting. libcurl loads in the background once a post
// has waited through `loadAfterPolls` polls (frames), so a run that posts nothing, or ends within
// its first frames, never loads it and never waits at its exit for the loading to end, and the
// scenes of the start never share the machine with it; posts made before it is there wait in a
// queue of their own (at most `maxWaiting`) and start in order, `maxInFlight` at a time, once it
// is. Answers are read and thrown away. Each request has a connect and a total time-out, and at
// most `maxInFlight` are open at once; past that a post is refused with one log line, so a dead
// or slow server can neither stall a frame nor grow memory.
class HttpPoster {
public:
    using Form = std::vector<std::pair<std::string, std::string>>;

    struct Options {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        size_t maxInFlight = 32;
        size_t maxWaiting = 256;  // posts queued while libcurl loads, or behind those
        int loadAfterPolls = 8;    // polls a post waits before libcurl is asked for; 0 at once
    };

    HttpPoster();
    explicit HttpPoster(Options options);
    ~HttpPoster();
    HttpPoster(const HttpPoster&) = delete;
    HttpPoster& operator=(const HttpPoster&) = delete;

    // Starts a POST of `form` (form-encoded, UTF-8) to an http or https `url`. False, with one
    // line in the log, when the request is refused: too many in flight, or a bad url.
    bool PostForm(const std::string& url, const Form& form);
    // Moves the open transfers on and retires the finished ones. Never waits.
    void Poll();

    size_t inFlight() const { return transfers_.size(); }
    size_t waiting() const { return waiting_.size(); }  // not started yet: libcurl is not there yet
    bool askedForLibrary() const { return askedForLibrary_; }  // libcurl's loading was started by this poster
    int64_t completed() const { return completed_; }  // answered, whatever the status
    int64_t failed() const { return failed_; }        // refused, timed out, broken
    int64_t dropped() const { return dropped_; }      // refused by the in-flight bound
    const Options& options() const { return options_; }

    // "a=1&b=two+words": each name and value percent-encoded, in the given order.
    static std::string EncodeForm(const Form& form);

private:
    struct Transfer;

    bool Connect();
    bool Settled() const;
    void StartWaiting();
    bool Start(Transfer& t);
    void DropWaiting();
    bool Refuse(const std::string& url, size_t open);
    bool Due();
    void Retire(void* easy, bool ok);

    Options options_;
    void* multi_ = nullptr;
    std::vector<Transfer*> transfers_;  // started
    std::deque<Transfer*> waiting_;     // in the order they were posted
    int64_t completed_ = 0;
    int64_t failed_ = 0;
    int64_t dropped_ = 0;
    int pollsWaited_ = 0;  // polls that found posts waiting before libcurl was asked for
    bool askedForLibrary_ = false;
};

}  // namespace qv
