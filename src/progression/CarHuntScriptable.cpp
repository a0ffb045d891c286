/*
 * Ties each day of the car hunt to counters in the save record and loads the targets from a JSON
 * file. The constant day table decides what a row counts; the file must name the same task and so
 * sets only the numbers. Progress is read through that same table, which keeps a row's target and
 * its count on one task. Load gives a complete set of days or none, and SetCurrent makes a set
 * available through current().
 */
#include "progression/CarHuntScriptable.h"

#include <limits>

#include "garage/JsonFields.h"
#include "state/SaveState.h"

namespace qv {

namespace {

using T = CarHuntTask;

// Two counters a day: the first tasksPerCounter rows use the first, the rest use the second. On
// day 1 the upper rows count boosts and the lower ones mega boosts.
constexpr std::array<std::array<CarHuntTask, 2>, CarHuntScriptable::dayCount> dayTable{{
    {T::Boosts, T::MegaBoosts},
    {T::MegaBoosts, T::RampJumps},
    {T::Boosts, T::Knockdowns},
    {T::MegaBoosts, T::FinishInTopThree},
    {T::Boosts, T::FinishFirst},
    {T::Knockdowns, T::FinishFirst},
    {T::FinishFirst, T::FinishFirstWithoutWreck},
}};

// Created on first use, so it does not depend on the order in which static objects start. It stays
// empty until SetCurrent.
std::optional<CarHuntScriptable>& Current() {
    static std::optional<CarHuntScriptable> days;
    return days;
}

int32_t Counter(const SaveState& save, CarHuntTask task) {
    switch (task) {
        case T::Boosts: return save.carHunt_boosts;
        case T::MegaBoosts: return save.carHunt_megaboosts;
        case T::Knockdowns: return save.carHunt_knockdowns;
        case T::RampJumps: return save.carHunt_rampjumps;
        case T::FinishInTopThree: return save.carHunt_finishintopthree;
        case T::FinishFirst: return save.carHunt_finishfirst;
        case T::FinishFirstWithoutWreck: return save.carHunt_finishfirstwithoutwreck;
    }
    return 0;
}

const char* TaskName(CarHuntTask task) {
    // Indexed by the enum's value, so the names must stand in the order of those values. They are
    // also the spellings the JSON file has to use.
    static constexpr const char* names[] = {"Boosts",           "MegaBoosts",  "Knockdowns",
                                            "RampJumps",        "FinishInTopThree", "FinishFirst",
                                            "FinishFirstWithoutWreck"};
    return names[static_cast<size_t>(task)];
}

// The caller must have checked the number of rows: a longer list would make i / tasksPerCounter
// point past the day's two counters.
void ReadTasks(JsonFields& fields, const nlohmann::json& tasks, const std::string& path, int dayIndex,
               CarHuntTasks& day) {
    for (size_t i = 0; fields.ok() && i < tasks.size(); ++i) {
        const std::string where = JsonFields::Index(path, i);
        const CarHuntTask expected = dayTable[static_cast<size_t>(dayIndex)][i / CarHuntScriptable::tasksPerCounter];
        const std::string kind = fields.Text(tasks[i], "task", where);
        // At least 1, because CheckTask would count a target of 0 as met without a race.
        const int target = fields.Integer(tasks[i], "count", where, 1, std::numeric_limits<int32_t>::max());
        if (!fields.ok()) return;
        if (kind != TaskName(expected)) {
            fields.Fail(JsonFields::Join(where, "task"), "is \"" + kind + "\", but this row of day " +
                                                             std::to_string(dayIndex + 1) + " counts " +
                                                             TaskName(expected));
            return;
        }
        day.huntTasks.push_back(expected);
        day.taskCounts.push_back(target);
    }
}

}  // namespace

// The capital X stands for the target. The car-hunt screen replaces every capital X in the text,
// so no other word here may contain one.
std::string GetTaskString(CarHuntTask carHuntTask) {
    switch (carHuntTask) {
        case T::Boosts: return "Perform X Boosts";
        case T::MegaBoosts: return "Perform X Mega Boosts";
        case T::Knockdowns: return "Perform X Opponent Car Knockdowns";
        case T::RampJumps: return "Perform X Ramp Jumps";
        case T::FinishInTopThree: return "Finish In Top Three X Times";
        case T::FinishFirst: return "Finish First Place X Times";
        case T::FinishFirstWithoutWreck: return "Finish First Without Wreck X Times";
    }
    return "";
}

const std::array<std::array<CarHuntTask, 2>, CarHuntScriptable::dayCount>& CarHuntScriptable::DayTable() {
    return dayTable;
}

// Rows that share a counter show the same progress, each against its own target. An index out of
// range reads as 0.
int32_t CarHuntScriptable::GetPlayerCount(const SaveState& save, int index, int i) {
    if (index < 0 || index >= dayCount || i < 0 || i >= tasksPerDay) return 0;
    return Counter(save, dayTable[static_cast<size_t>(index)][static_cast<size_t>(i / tasksPerCounter)]);
}

std::optional<CarHuntScriptable> CarHuntScriptable::Load(const std::filesystem::path& file, std::string* error) {
    JsonFields fields(file);
    std::optional<nlohmann::json> doc = fields.ReadFile();
    const nlohmann::json* days = doc ? fields.Array(*doc, "carHuntTasks", "", dayCount) : nullptr;
    if (days && days->size() != static_cast<size_t>(dayCount)) {
        fields.Fail("carHuntTasks", "has " + std::to_string(days->size()) + " days, not " + std::to_string(dayCount));
    }
    CarHuntScriptable result;
    for (size_t d = 0; days && fields.ok() && d < days->size(); ++d) {
        const std::string where = JsonFields::Index("carHuntTasks", d);
        CarHuntTasks day;
        // Equal lower and upper bounds make the day match its place: the first entry must say 1,
        // the second 2. Days that are repeated or out of order are refused.
        day.day = fields.Integer((*days)[d], "day", where, static_cast<int>(d) + 1, static_cast<int>(d) + 1);
        const nlohmann::json* tasks = fields.ok() ? fields.Array((*days)[d], "tasks", where, tasksPerDay) : nullptr;
        if (tasks && tasks->size() != static_cast<size_t>(tasksPerDay)) {
            fields.Fail(JsonFields::Join(where, "tasks"),
                        "has " + std::to_string(tasks->size()) + " tasks, not " + std::to_string(tasksPerDay));
        }
        if (tasks && fields.ok()) ReadTasks(fields, *tasks, JsonFields::Join(where, "tasks"), static_cast<int>(d), day);
        // After a failure this may add an unfinished day, but the loop then ends and the whole
        // result is dropped below.
        result.carHuntTasks.push_back(std::move(day));
    }
    if (!fields.ok()) {
        if (error) *error = fields.error();
        return std::nullopt;
    }
    return result;
}

// The pointer leads to the stored object itself. A later SetCurrent assigns into the same object,
// so a kept pointer shows the new days, but references to single days do not survive it.
const CarHuntScriptable* CarHuntScriptable::current() { return Current() ? &*Current() : nullptr; }

void CarHuntScriptable::SetCurrent(CarHuntScriptable days) { Current() = std::move(days); }

}  // namespace qv
