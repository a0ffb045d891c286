#pragma once

#include <string>
#include <string_view>

#include "engine/core/Singleton.h"
#include "engine/platform/HttpPoster.h"

namespace qv {

namespace analytics {
class SaveManager;
}

// The game's event logger, reached as CustomAnalytics::instance; callers test the instance
// first. Every event goes to the analytics endpoint as one form post, a frame after it was
// logged; the logger also reports the launch (new or returning player, day-1/7/30 retention)
// and the minutes played this launch ("T2", "T5", "T10", "T30").
class CustomAnalytics : public LongLivedSingleton<CustomAnalytics> {
public:
    static constexpr std::string_view logPrefix = "analytics event: ";
    static constexpr std::string_view eventPath = "/databasemanager/analytics/analytics.php";
    static constexpr float minuteSeconds = 60.0f;  // game time, so slow motion stretches it
    static constexpr int playerIdLength = 12;
    static constexpr std::string_view playerIdAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    std::string tableName = "Quorvane";
    std::string tableNamePlayers;  // tableName + "Players", set when made
    int timePlayed = 0;            // minutes of game time this launch
    analytics::SaveManager* saveManager = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void LogEvent(std::string_view eventName);

    // Where events go: the configured host and the event path; empty with analytics off.
    const std::string& endpoint() const { return endpoint_; }
    HttpPoster& poster() { return poster_; }
    // "Race Level First" goes out as Race_Level_First.
    static std::string WireName(std::string_view eventName);

private:
    Routine PostEventCo(std::string eventName);
    Routine MinuteCounterCo();
    void MakePlayerId();
    void ReportLaunch();
    void MarkRetention();

    HttpPoster poster_;
    std::string endpoint_;
};

}  // namespace qv
