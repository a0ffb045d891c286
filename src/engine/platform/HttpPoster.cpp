#include "engine/platform/HttpPoster.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/CurlLibrary.h"

namespace qv {

namespace {

// The answer is not read: take the bytes and forget them, so a large or endless answer costs
// nothing but the transfer's time, which the total time-out caps.
size_t DiscardAnswer(char*, size_t size, size_t count, void*) { return size * count; }

bool IsWebUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Percent-encoding as URLs have it: every byte but the unreserved characters as %XX.
std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

struct HttpPoster::Transfer {
    std::string url;
    std::string body;    // libcurl reads the body from here until the transfer ends
    CURL* easy = nullptr;  // once started
};

HttpPoster::HttpPoster() : HttpPoster(Options{}) {}

HttpPoster::HttpPoster(Options options) : options_(options) {}

HttpPoster::~HttpPoster() {
    // Posters go with the game's objects, before the process's own end.
    CurlLibrary::Settle();
    const CurlLibrary::Api* curl = multi_ ? CurlLibrary::Ready() : nullptr;
    for (Transfer* t : transfers_) {
        if (curl) {
            curl->multiRemoveHandle(multi_, t->easy);
            curl->easyCleanup(t->easy);
        }
        delete t;
    }
    for (Transfer* t : waiting_) delete t;
    if (curl && multi_) curl->multiCleanup(multi_);
}

std::string HttpPoster::EncodeForm(const Form& form) {
    std::string body;
    for (const auto& [name, value] : form) {
        if (!body.empty()) body += '&';
        body += Escape(name) + '=' + Escape(value);
    }
    return body;
}

bool HttpPoster::PostForm(const std::string& url, const Form& form) {
    if (CurlLibrary::Failed()) return false;
    // Behind waiting posts a new one waits too, so that posts start in the order they were made.
    const bool queue = !Connect() || !waiting_.empty();
    if (queue ? waiting_.size() >= options_.maxWaiting : transfers_.size() >= options_.maxInFlight) {
        return Refuse(url, transfers_.size() + waiting_.size());
    }
    if (!IsWebUrl(url)) {
        ++failed_;
        Log::Warning("http: " + url + " is not an http or https address; nothing is posted.");
        return false;
    }
    waiting_.push_back(new Transfer{url, EncodeForm(form)});
    if (multi_) StartWaiting();
    return true;
}

bool HttpPoster::Refuse(const std::string& url, size_t open) {
    ++dropped_;
    Log::Warning("http: " + std::to_string(open) + " posts are still open; a post to " + url + " is dropped.");
    return false;
}

// Once libcurl is there: the multi handle, and the posts that waited for it.
bool HttpPoster::Connect() {
    if (multi_) return true;
    if (!Settled()) return false;
    if (!askedForLibrary_) CurlLibrary::Preload();
    askedForLibrary_ = true;
    const CurlLibrary::Api* curl = CurlLibrary::Ready();
    if (!curl) {
        if (CurlLibrary::Failed()) DropWaiting();
        return false;
    }
    multi_ = curl->multiInit();
    if (!multi_) {
        Log::Error("http: libcurl gave no transfer handle; nothing will be posted.");
        DropWaiting();
        return false;
    }
    StartWaiting();
    return true;
}

// Oldest first, as far as the bound on open posts allows.
void HttpPoster::StartWaiting() {
    while (!waiting_.empty() && transfers_.size() < options_.maxInFlight) {
        Transfer* t = waiting_.front();
        waiting_.pop_front();
        if (Start(*t)) {
            transfers_.push_back(t);
        } else {
            ++failed_;
            delete t;
        }
    }
}

void HttpPoster::DropWaiting() {
    failed_ += static_cast<int64_t>(waiting_.size());
    for (Transfer* t : waiting_) delete t;
    waiting_.clear();
}

bool HttpPoster::Start(Transfer& t) {
    const CurlLibrary::Api& curl = *CurlLibrary::Ready();
    CURL* e = t.easy = curl.easyInit();
    if (!e) return false;
    curl.easySetopt(e, CURLOPT_URL, t.url.c_str());
    curl.easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(e, CURLOPT_POSTFIELDS, t.body.c_str());
    curl.easySetopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.body.size()));
    curl.easySetopt(e, CURLOPT_WRITEFUNCTION, DiscardAnswer);
    curl.easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl.easySetopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    // Time-outs by signal would reach into the game's own thread.
    curl.easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    // A post given up while its name lookup still runs (a retired transfer, the game's exit)
    // leaves the lookup's thread to end on its own instead of waiting for it: a slow name
    // server held the game's exit for seconds.
    curl.easySetopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl.easySetopt(e, CURLOPT_PRIVATE, &t);
    curl.multiAddHandle(multi_, e);
    return true;
}

// The game has settled once a post has waited a few frames: a run that ends before then (a
// test, a one-frame run) would pay the library's load, and wait for it at its exit, for posts
// it then drops unsent.
bool HttpPoster::Settled() const { return pollsWaited_ >= options_.loadAfterPolls; }

void HttpPoster::Poll() {
    if (transfers_.empty() && waiting_.empty()) return;
    if (!multi_ && !Settled()) ++pollsWaited_;
    if (!Connect()) return;
    StartWaiting();
    if (transfers_.empty() || !Due()) return;
    const CurlLibrary::Api& curl = *CurlLibrary::Ready();
    int running = 0;
    curl.multiPerform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl.multiInfoRead(multi_, &queued)) {
        if (msg->msg == CURLMSG_DONE) Retire(msg->easy_handle, msg->data.result == CURLE_OK);
    }
    StartWaiting();
}

// Open posts that are only waiting (a server that is slow to answer) cost a frame nothing:
// the transfers are moved on only when a socket has news or a time-out of libcurl's is due.
bool HttpPoster::Due() {
    const CurlLibrary::Api& curl = *CurlLibrary::Ready();
    long timeoutMs = -1;
    curl.multiTimeout(multi_, &timeoutMs);
    if (timeoutMs == 0) return true;
    int ready = 0;
    curl.multiWait(multi_, nullptr, 0, 0, &ready);
    return ready > 0 || timeoutMs < 0;
}

void HttpPoster::Retire(void* easy, bool ok) {
    const CurlLibrary::Api& curl = *CurlLibrary::Ready();
    Transfer* t = nullptr;
    curl.easyGetinfo(static_cast<CURL*>(easy), CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    ok ? ++completed_ : ++failed_;
    curl.multiRemoveHandle(multi_, easy);
    curl.easyCleanup(static_cast<CURL*>(easy));
    transfers_.erase(std::remove(transfers_.begin(), transfers_.end(), t), transfers_.end());
    delete t;
}

}  // namespace qv
