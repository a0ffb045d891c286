/*
 * Polls the race each frame and stamps two moments, the finish and the arrival of the results
 * screen, which the const queries and the report then read. Race time runs on the game clock from
 * Start, while the stay of the results is measured on the real clock.
 */
#include "scenes/race/RaceObserver.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/path/TrackPathFollower.h"
#include "race/flow/RaceManager.h"

namespace qv {

void RaceObserver::Start() { startTime_ = Time::timeAsDouble(); }

void RaceObserver::Update() {
    if (!raceManager) return;
    // Stamped once, on the first frame that sees the finish, so later frames cannot lengthen the
    // reported race time.
    if (!finishTime_ && raceManager->finishing()) finishTime_ = Time::timeAsDouble();
    if (!screenShownAt_ && finishScreen && finishScreen->activeInHierarchy()) screenShownAt_ = Time::realtimeAsDouble();
}

bool RaceObserver::done() const {
    return screenShownAt_ && Time::realtimeAsDouble() - *screenShownAt_ >= finishScreenSeconds;
}

void RaceObserver::Report(nlohmann::json& report) const {
    if (!raceManager) return;
    const RaceManager& rm = *raceManager;
    report["finished"] = finished();
    report["place"] = rm.playerPlace;
    report["cars"] = rm.pathFollower.size();
    report["raceTime"] = finishTime_ ? *finishTime_ - startTime_ : Time::timeAsDouble() - startTime_;
    report["boostCount"] = rm.boostCount;
    report["megaBoostCount"] = rm.megaBoostCount;
    report["knockdownCount"] = rm.knockdownCount;
    report["rampJumpCount"] = rm.rampJumpCount;
    report["wreckCount"] = rm.wreckCount;
    nlohmann::json distances = nlohmann::json::array();
    // A null follower still adds a 0, so this list stays as long as the car count and keeps the
    // followers' order.
    for (const TrackPathFollower* f : rm.pathFollower) distances.push_back(f ? f->distanceTravelled : 0.0f);
    report["distances"] = distances;
}

}  // namespace qv
