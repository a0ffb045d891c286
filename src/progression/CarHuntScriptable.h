#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class SaveState;

// What a car-hunt task counts.
enum class CarHuntTask : int32_t {
    Boosts = 0,
    MegaBoosts = 1,
    Knockdowns = 2,
    RampJumps = 3,
    FinishInTopThree = 4,
    FinishFirst = 5,
    FinishFirstWithoutWreck = 6,
};

// "Perform X Boosts"; the empty text for a value outside the enumeration.
std::string GetTaskString(CarHuntTask carHuntTask);

// One day of the hunt: ten tasks, five on each of the day's two counters.
struct CarHuntTasks {
    int32_t day = 0;                      // the day's number, for the reader of the file
    std::vector<CarHuntTask> huntTasks;   // the kind of each task, shown in its text
    std::vector<int32_t> taskCounts;      // the target of each task
};

// The seven days of the car hunt (data/carhunt.json), day 1 first.
class CarHuntScriptable {
public:
    static constexpr int dayCount = 7;
    static constexpr int tasksPerDay = 10;
    static constexpr int tasksPerCounter = 5;  // rows 0-4 on the first counter, 5-9 on the second
    static constexpr int firstTarget = 4;      // the row whose target completes the first counter
    static constexpr int secondTarget = 9;

    std::vector<CarHuntTasks> carHuntTasks;

    // The two counters that measure each day, whatever the file says: the file must agree.
    static const std::array<std::array<CarHuntTask, 2>, dayCount>& DayTable();
    // The record's counter for row i (0-9) of day `index` (0-6); 0 outside them.
    static int32_t GetPlayerCount(const SaveState& save, int index, int i);

    // Reads and checks the file: seven days of ten tasks whose kinds match the day table and
    // whose targets are positive. On failure returns nothing and names the file and the entry.
    static std::optional<CarHuntScriptable> Load(const std::filesystem::path& file, std::string* error);
    static const CarHuntScriptable* current();
    static void SetCurrent(CarHuntScriptable days);
};

}  // namespace qv
