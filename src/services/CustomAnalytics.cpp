/*
 * Turns game events into form posts and derives launch, retention and play-time events from the
 * saved record. Awake settles the endpoint and table names, then Start makes sure a player id
 * exists, reports the launch and starts the minute counter. Each event is logged at once and
 * posted by a routine that reads the player id when it runs. The saved record is shared with
 * SaveManager, whose UpdateState both stores it and replaces the object.
 */
#include "services/CustomAnalytics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/ClockTicks.h"
#include "services/AnalyticsSaveManager.h"
#include "state/GameConfig.h"

namespace qv {

namespace {

constexpr double d1Hours = 24;
constexpr double d7Hours = 168;
constexpr double d30Hours = 720;

// The minute after which each play-time event is due (counted from 0).
struct MinuteEvent {
    int minute;
    const char* name;
};
constexpr MinuteEvent minuteEvents[] = {{1, "T2"}, {4, "T5"}, {9, "T10"}, {29, "T30"}};

}  // namespace

std::string CustomAnalytics::WireName(std::string_view eventName) {
    std::string name(eventName);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

void CustomAnalytics::Awake() {
    tableNamePlayers = tableName + "Players";
    const GameConfig* config = GameConfig::current();
    if (!config) {
        Log::Warning("analytics: no configuration; events only reach the log.");
    } else if (config->analyticsOn()) {
        endpoint_ = config->analyticsHost + std::string(eventPath);
    }
}

void CustomAnalytics::Start() {
    saveManager = analytics::SaveManager::instance;
    // This comes before ReportLaunch because MakePlayerId also sets the start time from which
    // MarkRetention counts its hours.
    if (saveManager && saveManager->state->playerId.empty()) MakePlayerId();
    ReportLaunch();
    timePlayed = 0;
    StartRoutine(MinuteCounterCo());
}

void CustomAnalytics::Update() { poster_.Poll(); }

void CustomAnalytics::LogEvent(std::string_view eventName) {
    Log::Info(std::string(logPrefix) + std::string(eventName));
    // The routine takes its string by value: it resumes a frame later, when the caller's text
    // behind eventName may be gone.
    StartRoutine(PostEventCo(WireName(eventName)));
}

Routine CustomAnalytics::PostEventCo(std::string eventName) {
    co_await NextFrame();
    // Checked after the log line was written, so with analytics off an event still shows in the
    // log but is not posted.
    if (endpoint_.empty()) co_return;
    const analytics::SaveManager* store = analytics::SaveManager::instance;
    const std::string playerId = store ? store->state->playerId : std::string();
    poster_.PostForm(endpoint_, {{"_tablename", tableName},
                                 {"_tablename2", tableNamePlayers},
                                 {"_playerid", playerId},
                                 {"_username", playerId},
                                 {"_event", eventName}});
}

void CustomAnalytics::MakePlayerId() {
    std::string id;
    for (int i = 0; i < playerIdLength; ++i) {
        id += playerIdAlphabet[static_cast<size_t>(Random::Range(0, static_cast<int>(playerIdAlphabet.size())))];
    }
    // Start time and id are set together and stored by one UpdateState, so the id's presence also
    // tells that the start time was recorded.
    saveManager->state->startTimeTicks = ClockTicks::LocalNow();
    saveManager->state->playerId = id;
    saveManager->UpdateState();
}

void CustomAnalytics::ReportLaunch() {
    if (!saveManager) return;
    if (saveManager->state->newUser) {
        // The flag is cleared and stored before the event goes out, so the next launch reads the
        // player as a returning one.
        saveManager->state->newUser = false;
        saveManager->UpdateState();
        LogEvent("Android New User");
    } else {
        LogEvent("Android Old User");
    }
    MarkRetention();
    saveManager->state->appOpen += 1;
    saveManager->UpdateState();
}

// The three marks are independent: a first return after 800 hours sets all of them.
void CustomAnalytics::MarkRetention() {
    // UpdateState reads the record back as a new object, so it is reached afresh each time.
    const double hours =
        static_cast<double>(ClockTicks::LocalNow() - saveManager->state->startTimeTicks) / ClockTicks::perHour;
    const struct {
        double hours;
        bool analytics::SaveState::*flag;
    } marks[] = {{d1Hours, &analytics::SaveState::D1}, {d7Hours, &analytics::SaveState::D7}, {d30Hours, &analytics::SaveState::D30}};
    for (const auto& mark : marks) {
        // A mark is set once, at the first launch at or past its hour limit. At 200 hours D1 (24)
        // and D7 (168) are set and D30 (720) waits for a later launch.
        if (hours < mark.hours || (*saveManager->state).*mark.flag) continue;
        (*saveManager->state).*mark.flag = true;
        saveManager->UpdateState();
    }
}

Routine CustomAnalytics::MinuteCounterCo() {
    while (true) {
        co_await Seconds(minuteSeconds);
        // The post-increment yields the count before this minute: after the second wait m is 1,
        // which matches "T2", and timePlayed becomes 2.
        const int m = timePlayed++;
        for (const MinuteEvent& e : minuteEvents) {
            if (e.minute == m) LogEvent(e.name);
        }
    }
}

}  // namespace qv
