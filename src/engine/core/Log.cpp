/*
 * Hands each message to the installed sink, or prints it to standard error when there is none.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace qv {

void Log::Write(LogLevel level, std::string_view message) {
    if (sink_) {
        sink_(level, message);
        return;
    }
    // Quiet drops Info on standard error only; a sink has already been given every level above.
    if (quiet_ && level == LogLevel::Info) return;
    static constexpr const char* kLabels[] = {"info", "warning", "error"};
    std::fprintf(stderr, "[%s] %.*s\n", kLabels[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
}

void Log::WarningOnce(std::string_view message) {
    if (given_.emplace(message).second) Write(LogLevel::Warning, message);
}

// A new listener hears each once-only warning afresh.
Log::Sink Log::SetSink(Sink sink) {
    given_.clear();
    Sink old = std::move(sink_);
    sink_ = std::move(sink);
    return old;
}

}  // namespace qv
