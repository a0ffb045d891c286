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
    void LogEvent(std::string_view eventName) { Log::Info("analytics event: " + std::string(eventName)); }
};

}  // namespace qv
