#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "state/SaveManager.h"

// The menu as a player meets it: a record set up as a returning player's, the menu shown,
// clicks where the widgets are drawn, and the analytics events the front end logged.
namespace qv::menutest {

constexpr int kMenuScene = 0;

// Every analytics event logged while it lives, in order.
class EventLog {
public:
    EventLog() {
        Log::SetSink([this](LogLevel level, std::string_view m) {
            constexpr std::string_view prefix = "analytics event: ";
            if (m.starts_with(prefix)) events.emplace_back(m.substr(prefix.size()));
            if (level != LogLevel::Info) warnings.emplace_back(m);
        });
    }
    ~EventLog() { Log::SetSink({}); }
    bool Has(std::string_view name) const {
        for (const std::string& e : events) {
            if (e == name) return true;
        }
        return false;
    }
    std::vector<std::string> events;
    std::vector<std::string> warnings;
};

inline SaveState& Record() { return *SaveManager::instance->state; }

// Loads the menu once so the record exists, lets `setUp` change it, stores it and shows the
// menu again as the first showing of a run.
inline bool ShowMenu(GameSession& s, const std::function<void(SaveState&)>& setUp = {}) {
    if (!s.Load(kMenuScene)) return false;
    SaveState& save = Record();
    save.showTutorial = false;
    if (setUp) setUp(save);
    SaveManager::instance->UpdateState();
    if (!s.Load(kMenuScene)) return false;
    s.Frames(1);
    return gametest::ActiveIndex(s) == kMenuScene;
}

// The menu scene loaded again, as a race's end does, once the run has started.
inline bool ReturnToMenu(GameSession& s, const std::function<void(SaveState&)>& setUp = {}) {
    s.Seconds(0.3);  // past SaveManager's start-up delay
    if (setUp) setUp(Record());
    SaveManager::instance->UpdateState();
    SceneManager::LoadScene(kMenuScene);
    s.Frames(2);
    return gametest::ActiveIndex(s) == kMenuScene;
}

inline bool Shown(GameSession& s, std::string_view path) {
    GameObject* go = s.systems().ui.Find(path);
    return go && go->activeInHierarchy();
}

// A left click where the widget is drawn; false when it is not on the screen.
inline bool Click(GameSession& s, std::string_view path) {
    const auto at = gametest::WidgetCentre(s, path);
    if (!at) return false;
    return gametest::ClickAt(s, *at);
}

inline void PressKey(GameSession& s, KeyCode key) {
    s.input().InjectKey(key, true);
    s.Frames(1);
    s.input().InjectKey(key, false);
    s.Frames(1);
}

// The six screens of the switcher, by their paths.
inline const std::vector<std::string>& ScreenPaths() {
    static const std::vector<std::string> paths = {"Menu/Screens/HomeGo",         "Menu/Screens/CareerGo",
                                                   "Menu/Screens/CareerLevelsGo", "Menu/Screens/GarageGo",
                                                   "Menu/SettingsGo",     "Menu/Screens/CarHuntGo"};
    return paths;
}

// The one screen showing, or "" when none or more than one is.
inline std::string ShownScreen(GameSession& s) {
    std::string shown;
    for (const std::string& path : ScreenPaths()) {
        if (!Shown(s, path)) continue;
        if (!shown.empty()) return "";
        shown = path.substr(path.rfind('/') + 1);
    }
    return shown;
}

}  // namespace qv::menutest
