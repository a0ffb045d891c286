#pragma once

#include <curl/curl.h>

namespace qv {

// libcurl, loaded on a thread of its own the first time something asks for it. It brings two
// dozen libraries with it (TLS, Kerberos, LDAP, SSH, IDN ...) whose loading and linking cost
// more than the whole of some runs, so the game's start never waits for them: posts wait
// instead, queued, until the calls are there.
class CurlLibrary {
public:
    // The calls of libcurl the game makes, taken from the loaded library.
    struct Api {
        decltype(&curl_global_init) globalInit;
        decltype(&curl_easy_init) easyInit;
        decltype(&curl_easy_setopt) easySetopt;
        decltype(&curl_easy_getinfo) easyGetinfo;
        decltype(&curl_easy_cleanup) easyCleanup;
        decltype(&curl_multi_init) multiInit;
        decltype(&curl_multi_add_handle) multiAddHandle;
        decltype(&curl_multi_remove_handle) multiRemoveHandle;
        decltype(&curl_multi_perform) multiPerform;
        decltype(&curl_multi_info_read) multiInfoRead;
        decltype(&curl_multi_timeout) multiTimeout;
        decltype(&curl_multi_wait) multiWait;
        decltype(&curl_multi_cleanup) multiCleanup;
    };

    // Starts loading in the background; calls after the first do nothing.
    static void Preload();
    // The calls once loaded and set up; null before Preload, while loading, and for good when
    // it failed (said once in the log).
    static const Api* Ready();
    // Whether loading failed: nothing can be posted in this run.
    static bool Failed();
    // Waits for a load under way to end. The game's end must not overtake it: libcurl's set-up
    // (TLS among it) racing the process's exit-time clean-up can crash the exit.
    static void Settle();
};

}  // namespace qv
