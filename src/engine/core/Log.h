#pragma once

#include <functional>
#include <string>
#include <string_view>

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

    // Replaces where messages go; an empty sink restores standard error. Returns the old one.
    static Sink SetSink(Sink sink);
    static void SetQuiet(bool quiet) { quiet_ = quiet; }

private:
    static inline Sink sink_;
    static inline bool quiet_ = false;
};

}  // namespace qv
