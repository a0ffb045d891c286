#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Singleton.h"

namespace qv {

class RaceManager;

// Watches a race for the run's report and for the end of an autoplay run: when the race
// began, when the player crossed the finish line and when the finish screen came up.
class RaceObserver : public SceneSingleton<RaceObserver> {
public:
    static constexpr double finishScreenSeconds = 3.0;  // real time the results stay before an autoplay run ends

    RaceManager* raceManager = nullptr;
    GameObject* finishScreen = nullptr;

    void Start() override;
    void Update() override;

    bool finished() const { return finishTime_.has_value(); }
    // The finish screen has been up long enough to be read.
    bool done() const;
    void Report(nlohmann::json& report) const;

private:
    double startTime_ = 0;
    std::optional<double> finishTime_;
    std::optional<double> screenShownAt_;
};

}  // namespace qv
