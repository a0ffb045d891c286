#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

class CarHuntScriptable;
class GameObject;
class SaveState;
class TaskCard;
class Text;

// Where a showing of the car-hunt screen stands in the seven days.
struct HuntDay {
    std::string timerText;  // "6d : 23h : 59m", or "-" when the hunt is not running
    int dayIndex = 0;       // 0-6, the day shown
    int storedDay = 0;      // 1-7 while running, 0 at the very start and when not running
    bool expired = false;   // more than seven days since the start
    bool clockBehind = false;  // the clock is more than a day before the start
};

// The car-hunt screen: works out the day from the start time on the wall clock, shows the day's
// ten tasks with their progress, completes days, clears a new day's counters, restarts a hunt
// whose day ended unfinished or whose seven days ran out, and gives a car for the seventh day.
class CarHuntManager : public Behaviour {
public:
    static constexpr int64_t huntSeconds = 604800;  // seven days
    static constexpr int64_t daySeconds = 86400;
    static constexpr int lastDay = 7;

    const CarHuntScriptable* carHuntScriptable = nullptr;
    Text* dayText = nullptr;             // the day number
    Text* dayEndTimerText = nullptr;     // time left in the hunt
    std::vector<TaskCard*> taskCards;    // the ten rows, in order
    GameObject* carRewardPopup = nullptr;

    void OnEnable() override;

    void CheckDay();
    void SetDayTask(int index);
    void CheckTask(int index);
    void CheckTaskReset(int index);
    void ResetCarHunt();
    void RewardCar();
    void OnClickPlay();
    void OnClickBack();
    void OnClickCarRewardShowCar();

    // The day of a hunt started at `startTicks`, seen at `nowTicks` (both local clock ticks).
    static HuntDay DayAt(int64_t startTicks, int64_t nowTicks);
    // How many scenes of the level sequence the car hunt draws from, with this many seasons open.
    static int TrackChoice(int seasonsUnlocked, int sceneCount);

private:
    void ShowRows(int index);
    void ClearCounters();
};

}  // namespace qv
