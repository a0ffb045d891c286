#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace qv {

enum class LogLevel { Info, Warning, Error };

// The game's log: standard error by default; tests and tools can listen in.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
    // A warning that a run gives once, however often the same thing is found again (a damaged
    // stored number read by every object of every scene).
    static void WarningOnce(std::string_view message);
    // Tests: the once-only warnings may be given again.
    static void ForgetWarnings() { given_.clear(); }

    // Replaces where messages go; an empty sink restores standard error. Returns the old one.
    // The once-only warnings may then be given again.
    static Sink SetSink(Sink sink);
    static void SetQuiet(bool quiet) { quiet_ = quiet; }

private:
    static inline Sink sink_;
    static inline bool quiet_ = false;
    static inline std::unordered_set<std::string> given_;
};

}  // namespace qv
