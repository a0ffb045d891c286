/*
 * Builds the endpoint once at start from the configuration, posts the launch event with the stored
 * player id, and polls the poster each frame.
 */
#include "services/AnalyticsSdkManager.h"

#include "services/AnalyticsSaveManager.h"
#include "state/GameConfig.h"

namespace qv {

void AnalyticsSdkManager::Start() {
    const GameConfig* config = GameConfig::current();
    if (config && config->analyticsOn()) endpoint_ = config->analyticsSdkHost + std::string(designPath);
    LogEvent();
}

void AnalyticsSdkManager::Update() { poster_.Poll(); }

void AnalyticsSdkManager::LogEvent() {
    // With no configuration, or analytics off, endpoint_ was never filled and nothing is posted.
    if (endpoint_.empty()) return;
    const analytics::SaveManager* store = analytics::SaveManager::instance;
    poster_.PostForm(endpoint_, {{"event", std::string(appOpenEvent)}, {"playerid", store ? store->state->playerId : ""}});
}

}  // namespace qv
