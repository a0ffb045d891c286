#include "engine/platform/HttpPoster.h"

#include <algorithm>

#include <curl/curl.h>

#include "engine/core/Log.h"

namespace qv {

namespace {

// libcurl wants one global set-up before any handle; the first poster made does it.
void InitCurlOnce() {
    static const bool done = (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK);
    if (!done) Log::Error("http: libcurl could not be initialised; nothing will be posted.");
}

// The answer is not read: take the bytes and forget them, so a large or endless answer costs
// nothing but the transfer's time, which the total time-out caps.
size_t DiscardAnswer(char*, size_t size, size_t count, void*) { return size * count; }

bool IsWebUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

std::string Escape(const std::string& text) {
    std::string out;
    if (char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()))) {
        out = escaped;
        curl_free(escaped);
    }
    return out;
}

}  // namespace

struct HttpPoster::Transfer {
    CURL* easy = nullptr;
    std::string body;  // libcurl reads the body from here until the transfer ends
};

HttpPoster::HttpPoster() : HttpPoster(Options{}) {}

HttpPoster::HttpPoster(Options options) : options_(options) {
    InitCurlOnce();
    multi_ = curl_multi_init();
}

HttpPoster::~HttpPoster() {
    for (Transfer* t : transfers_) {
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
        delete t;
    }
    if (multi_) curl_multi_cleanup(multi_);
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
    if (!multi_) return false;
    if (transfers_.size() >= options_.maxInFlight) {
        ++dropped_;
        Log::Warning("http: " + std::to_string(transfers_.size()) + " posts are still open; a post to " + url +
                     " is dropped.");
        return false;
    }
    if (!IsWebUrl(url)) {
        ++failed_;
        Log::Warning("http: " + url + " is not an http or https address; nothing is posted.");
        return false;
    }
    auto* t = new Transfer{curl_easy_init(), EncodeForm(form)};
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->body.size()));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, DiscardAnswer);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    // Time-outs by signal would reach into the game's own thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A post given up while its name lookup still runs (a retired transfer, the game's exit)
    // leaves the lookup's thread to end on its own instead of waiting for it: a slow name
    // server held the game's exit for seconds.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    curl_multi_add_handle(multi_, e);
    transfers_.push_back(t);
    return true;
}

void HttpPoster::Poll() {
    if (!multi_ || transfers_.empty()) return;
    if (!Due()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg == CURLMSG_DONE) Retire(msg->easy_handle, msg->data.result == CURLE_OK);
    }
}

// Open posts that are only waiting (a server that is slow to answer) cost a frame nothing:
// the transfers are moved on only when a socket has news or a time-out of libcurl's is due.
bool HttpPoster::Due() {
    long timeoutMs = -1;
    curl_multi_timeout(multi_, &timeoutMs);
    if (timeoutMs == 0) return true;
    int ready = 0;
    curl_multi_wait(multi_, nullptr, 0, 0, &ready);
    return ready > 0 || timeoutMs < 0;
}

void HttpPoster::Retire(void* easy, bool ok) {
    Transfer* t = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    ok ? ++completed_ : ++failed_;
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(static_cast<CURL*>(easy));
    transfers_.erase(std::remove(transfers_.begin(), transfers_.end(), t), transfers_.end());
    delete t;
}

}  // namespace qv
