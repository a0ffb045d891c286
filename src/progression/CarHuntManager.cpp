#include "progression/CarHuntManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/ClockTicks.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/MenuCalls.h"
#include "frontend/UIManager.h"
#include "progression/CarHuntScriptable.h"
#include "progression/LevelSequenceManager.h"
#include "progression/LoadingManager.h"
#include "progression/TaskCard.h"
#include "state/SaveState.h"

namespace qv {

namespace {

constexpr const char* notRunningTimer = "-";
constexpr int tracksPerSeason = 4;
constexpr int tracksAtStart = 4;

void SetText(Text* text, const std::string& value) {
    if (text) text->text = value;
}

std::string ReplaceX(std::string text, const std::string& by) {
    for (size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + by.size())) {
        text.replace(at, 1, by);
    }
    return text;
}

}  // namespace

void CarHuntManager::OnEnable() {
    menu::SetActive(carRewardPopup, false);
    CheckDay();
    menu::LogEvent("Car Hunt Screen");
}

HuntDay CarHuntManager::DayAt(int64_t startTicks, int64_t nowTicks) {
    HuntDay day;
    int64_t e = (nowTicks - startTicks) / ClockTicks::perSecond;
    if (e <= -daySeconds) {
        // A clock set back more than a day before the start: the very start of the hunt, never
        // a day before day 1, and nothing of the hunt is lost.
        Log::WarningOnce("car hunt: the clock is more than a day before the hunt's start; showing its first day");
        day.clockBehind = true;
        e = 0;
    }
    const int64_t left = huntSeconds - e;
    if (left < 0) {
        day.timerText = notRunningTimer;
        day.expired = true;
        return day;
    }
    const int64_t d = left / daySeconds, h = left % daySeconds / 3600, m = left % 3600 / 60;
    day.timerText = std::to_string(d) + "d : " + std::to_string(h) + "h : " + std::to_string(m) + "m";
    if (e > 0) {
        day.dayIndex = static_cast<int>(lastDay - 1 - d);
        day.storedDay = static_cast<int>(lastDay - d);
    }
    return day;
}

void CarHuntManager::CheckDay() {
    SaveState* save = menu::Record();
    if (!save) return;
    int storedDay = 0;
    if (!save->carHuntStarted) {
        SetText(dayEndTimerText, notRunningTimer);
        SetDayTask(0);
    } else {
        const HuntDay day = DayAt(save->carHuntStartTime, ClockTicks::LocalNow());
        SetText(dayEndTimerText, day.timerText);
        storedDay = day.storedDay;
        // With the clock far behind, the days cannot be judged: the first day is shown and
        // nothing is completed, cleared or lost until the clock is right again.
        if (day.clockBehind) {
            ShowRows(day.dayIndex);
        } else {
            // The checks judge the day in hand against the last day done. Judged against the
            // day of the previous showing instead, the first look of a new day would count the
            // day before's counters toward it, and the next look would clear the races run since.
            save->carHunt_currentTaskDay = storedDay;
            SetDayTask(day.dayIndex);
        }
        if (day.expired) ResetCarHunt();
    }
    // A hunt the checks ended (lost, or won) is not running and has no day.
    save = menu::Record();
    save->carHunt_currentTaskDay = save->carHuntStarted ? storedDay : 0;
    menu::StoreRecord();
}

// A new day's counters are cleared before the day is judged, so that races of the day before
// never complete it.
void CarHuntManager::SetDayTask(int index) {
    ShowRows(index);
    CheckTaskReset(index);
    const SaveState* save = menu::Record();
    if (save && save->carHuntStarted) CheckTask(index);
}

void CarHuntManager::ShowRows(int index) {
    SetText(dayText, std::to_string(index + 1));
    const SaveState* save = menu::Record();
    if (!carHuntScriptable || !save || index < 0 || index >= CarHuntScriptable::dayCount) return;
    const CarHuntTasks& day = carHuntScriptable->carHuntTasks[static_cast<size_t>(index)];
    const size_t rows = std::min({taskCards.size(), day.huntTasks.size(), day.taskCounts.size()});
    for (size_t i = 0; i < rows; ++i) {
        TaskCard* card = taskCards[i];
        const int32_t target = day.taskCounts[i];
        const int32_t count = CarHuntScriptable::GetPlayerCount(*save, index, static_cast<int>(i));
        SetText(card->taskNumText, std::to_string(i + 1));
        SetText(card->taskText, ReplaceX(GetTaskString(day.huntTasks[i]), std::to_string(target)));
        SetText(card->taskProgressText, std::to_string(count) + " / " + std::to_string(target));
        if (card->taskProgressFillImg) {
            card->taskProgressFillImg->fillAmount = target > 0 ? std::clamp(float(count) / float(target), 0.0f, 1.0f) : 1;
        }
    }
}

void CarHuntManager::CheckTask(int index) {
    SaveState* save = menu::Record();
    if (!carHuntScriptable || !save || index < 0 || index >= CarHuntScriptable::dayCount) return;
    const CarHuntTasks& day = carHuntScriptable->carHuntTasks[static_cast<size_t>(index)];
    const int32_t a = CarHuntScriptable::GetPlayerCount(*save, index, CarHuntScriptable::firstTarget);
    const int32_t b = CarHuntScriptable::GetPlayerCount(*save, index, CarHuntScriptable::secondTarget);
    if (a < day.taskCounts[CarHuntScriptable::firstTarget] || b < day.taskCounts[CarHuntScriptable::secondTarget]) {
        return;
    }
    save->carHunt_taskDayCompleted = index + 1;
    save->carHunt_taskReset = false;
    if (save->carHunt_taskDayCompleted == lastDay && !save->carHunt_carRewarded) {
        save->carHunt_carRewarded = true;
        RewardCar();
        ResetCarHunt();
    }
    menu::StoreRecord();
}

void CarHuntManager::CheckTaskReset(int index) {
    SaveState* save = menu::Record();
    if (!save) return;
    const int diff = save->carHunt_currentTaskDay - save->carHunt_taskDayCompleted;
    if (diff <= 0) return;
    if (diff != 1) {
        // The day before this one ended unfinished, whether it was played or never looked at:
        // the hunt is lost and starts afresh. Clearing the counters for this day instead would
        // only let the player race it for nothing until the next look found the hunt lost.
        ResetCarHunt();
        CheckDay();
    } else if (!save->carHunt_taskReset) {
        // A new day has begun: its tasks count from nothing.
        save->carHunt_taskReset = true;
        ClearCounters();
        menu::StoreRecord();
        ShowRows(index);
        CheckTask(index);
    }
}

void CarHuntManager::ResetCarHunt() {
    SaveState* save = menu::Record();
    if (!save) return;
    save->carHuntRaceCount = 0;
    save->carHunt_currentTaskDay = 0;
    save->carHunt_taskDayCompleted = 0;
    save->carHunt_taskReset = false;
    save->carHuntStarted = false;
    save->carHunt_carRewarded = false;
    ClearCounters();
    menu::StoreRecord();
}

void CarHuntManager::ClearCounters() {
    SaveState* save = menu::Record();
    save->carHunt_boosts = 0;
    save->carHunt_megaboosts = 0;
    save->carHunt_knockdowns = 0;
    save->carHunt_rampjumps = 0;
    save->carHunt_finishintopthree = 0;
    save->carHunt_finishfirst = 0;
    save->carHunt_finishfirstwithoutwreck = 0;
}

// The first locked car after the starter; with every car won already, the last car.
void CarHuntManager::RewardCar() {
    SaveState* save = menu::Record();
    if (!save || save->carUnlocked.empty()) return;
    size_t won = save->carUnlocked.size() - 1;
    for (size_t i = 1; i < save->carUnlocked.size(); ++i) {
        if (!save->carUnlocked[i]) {
            won = i;
            break;
        }
    }
    save->carUnlocked[won] = true;
    save->carSelected = static_cast<int32_t>(won);
    menu::StoreRecord();
    menu::SetActive(carRewardPopup, true);
}

int CarHuntManager::TrackChoice(int seasonsUnlocked, int sceneCount) {
    return std::clamp(seasonsUnlocked * tracksPerSeason + tracksAtStart, 0, sceneCount);
}

void CarHuntManager::OnClickPlay() {
    menu::PlayClick();
    SaveState* save = menu::Record();
    if (!save) return;
    if (!save->carHuntStarted) {
        save->carHuntStarted = true;
        save->carHuntStartTime = ClockTicks::LocalNow();
        // Day 1 starts from nothing, already cleared: otherwise its second showing would take it
        // for a new day and wipe the races run since the start.
        ClearCounters();
        save->carHunt_taskReset = true;
    }
    save->showUIGo = UIManager::carHuntScreen;
    save->carHuntPlay = true;
    const int seasons = save->careerSeasonsUnlocked;
    menu::StoreRecord();
    const std::vector<SceneField>* scenes = LevelSequenceManager::instance ? &LevelSequenceManager::instance->singleRefScenes
                                                                          : nullptr;
    const int n = scenes ? TrackChoice(seasons, static_cast<int>(scenes->size())) : 0;
    if (n == 0) {
        Log::WarningOnce("car hunt: the level sequence lists no race scenes; nothing to load");
        return;
    }
    const SceneField& scene = (*scenes)[static_cast<size_t>(Random::Range(0, n))];
    if (LoadingManager::instance) LoadingManager::instance->LoadCarHuntLevel(scene.m_SceneIndex, scene.m_SceneName);
}

void CarHuntManager::OnClickBack() {
    menu::PlayClick();
    if (UIManager::instance) UIManager::instance->ShowHome();
}

void CarHuntManager::OnClickCarRewardShowCar() {
    menu::PlayClick();
    if (UIManager::instance) UIManager::instance->ShowGarage();
}

}  // namespace qv
