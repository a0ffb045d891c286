#pragma once

#include <string>
#include <string_view>

#include "engine/core/Singleton.h"
#include "engine/platform/HttpPoster.h"

namespace qv {

// Reports the one design event of a launch, "AppOpen", to the second analytics endpoint.
class AnalyticsSdkManager : public LongLivedSingleton<AnalyticsSdkManager> {
public:
    static constexpr std::string_view designPath = "/design";
    static constexpr std::string_view appOpenEvent = "AppOpen";

    void Start() override;
    void Update() override;
    void LogEvent();

    const std::string& endpoint() const { return endpoint_; }
    HttpPoster& poster() { return poster_; }

private:
    HttpPoster poster_;
    std::string endpoint_;
};

}  // namespace qv
