#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace qv {

// The game's event logger, reached as CustomAnalytics::instance. Callers test the instance
// first. Posting to the analytics endpoint is not built yet: an event only reaches the log.
class CustomAnalytics : public Behaviour {
public:
    static inline CustomAnalytics* instance = nullptr;

    void LogEvent(std::string_view eventName) { Log::Info("analytics event: " + std::string(eventName)); }
};

}  // namespace qv
