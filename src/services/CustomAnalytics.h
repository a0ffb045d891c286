#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace qv {

// The game's event logger, reached as CustomAnalytics::instance. Callers test the instance
// first. Posting to the analytics endpoint is not built yet: an event only reaches the log.
class CustomAnalytics : public LongLivedSingleton<CustomAnalytics> {
public:
    static constexpr std::string_view logPrefix = "analytics event: ";

    void LogEvent(std::string_view eventName) { Log::Info(std::string(logPrefix) + std::string(eventName)); }
};

}  // namespace qv
