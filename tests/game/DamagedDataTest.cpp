/*
 * Runs the built game as a separate process on a throwaway copy of the data folder and judges it
 * by exit status and printed text alone. The fixture makes the copy, Apply spoils a file in it,
 * StartGame runs the program through a shell and gathers its output, and the test compares both
 * with the table row. The damage has to be on disk before the start, because the process reads the
 * folder for itself. A baseline test shows that an unspoiled copy exits with 0, and the last test
 * spoils two files at once to pin which one is reported.
 */
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/TextFile.h"

// Each row damages one authored file of a copy of the data folder and starts the real game on
// it, as a player's build would start: it must stop at once with exit status 2 and a message
// that names the file and the field, whatever the damage. No row may crash, hang or ask for
// memory it cannot have.
namespace qv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Folder puts a directory where the file was and Text replaces the whole content. Set and Repeat
// keep the rest of the document and change only the place the pointer names.
enum class Damage { Folder, Text, Set, Repeat };

// Apply reads file, damage, pointer and value; name and says serve only the test's label and its
// check. The value is text for each kind, so a number such as 1e39 reaches the file through the
// JSON parser and not through a C++ float.
struct DataCase {
    const char* name;
    const char* file;      // relative to the data folder
    Damage damage;
    const char* pointer;   // Set, Repeat: a JSON pointer into the file
    const char* value;     // Set: the JSON put there; Text: the file's whole text; Repeat: how many copies
    const char* says;      // a fragment of the message
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DataCase. Without
// it a failing row would be printed as raw bytes.
void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

// The numbers are picked to get past one check and fail at the next. For example 1e39 is valid
// JSON and fits a double but is above the largest float, about 3.4e38. A finishDistance of 150000
// passes the plain range check that refuses 1e9 and is then refused for lying off the path.
const DataCase kCases[] = {
    {"ConfigIsAFolder", "config.json", Damage::Folder, "", "", "config.json: is a folder"},
    {"ScenesIsAFolder", "scenes.json", Damage::Folder, "", "", "scenes.json: is a folder"},
    {"ThemesIsAFolder", "themes.json", Damage::Folder, "", "", "themes.json: is a folder"},
    {"CarsIsAFolder", "cars.json", Damage::Folder, "", "", "cars.json: is a folder"},
    {"ModifiersIsAFolder", "modifiers.json", Damage::Folder, "", "", "modifiers.json: is a folder"},
    {"ColorsIsAFolder", "colors.json", Damage::Folder, "", "", "colors.json: is a folder"},
    {"TrackIsAFolder", "tracks/green_valley.json", Damage::Folder, "", "", "green_valley.json: is a folder"},
    {"ConfigCutShort", "config.json", Damage::Text, "", "{\"save\": ", "config.json: not valid JSON"},
    {"TrackNotJson", "tracks/green_valley.json", Damage::Text, "", "tracks", "green_valley.json: is not a JSON object"},
    {"SegmentHuge", "tracks/green_valley.json", Damage::Set, "/items/0/segment", "2147483647",
     "items[0].segment must be a whole number in -1..63"},
    {"AlternativeHuge", "tracks/green_valley.json", Damage::Set, "/items/0/alternative", "100000",
     "items[0].alternative must be a whole number in 0..15"},
    {"FinishFarAway", "tracks/green_valley.json", Damage::Set, "/finishDistance", "1e9", "finishDistance must be a number"},
    {"FinishPastFloats", "tracks/green_valley.json", Damage::Set, "/finishDistance", "1e39", "finishDistance must be a number"},
    {"FinishOffThePath", "tracks/green_valley.json", Damage::Set, "/finishDistance", "150000",
     "finishDistance must lie on the path"},
    // The path is 5046.86 units long: just past its end, beyond the lines between its points.
    {"FinishJustPastTheEnd", "tracks/green_valley.json", Damage::Set, "/finishDistance", "5047",
     "finishDistance must lie on the path, which is 5046.86 units long"},
    {"ControlPointPastFloats", "tracks/green_valley.json", Damage::Set, "/controlPoints/3/0", "1e39",
     "controlPoints[3] must be three numbers"},
    {"PathTooLong", "tracks/green_valley.json", Damage::Set, "/controlPoints/3", "[99000, 0, 99000]",
     "controlPoints make a path of"},
    {"TooManyOpponents", "tracks/green_valley.json", Damage::Repeat, "/opponentLanes", "1000",
     "opponentLanes must be a list of 0 to 100 entries"},
    {"LaneOffTheRoad", "tracks/green_valley.json", Damage::Set, "/opponentLanes/0", "-1e30", "opponentLanes[0]"},
    {"ItemBeforeTheStart", "tracks/green_valley.json", Damage::Set, "/items/0/distance", "-1", "items[0].distance"},
    {"ItemLateralPastFloats", "tracks/green_valley.json", Damage::Set, "/items/0/lateral", "-1e39", "items[0].lateral"},
    {"RoadWide", "tracks/green_valley.json", Damage::Set, "/roadHalfWidth", "1e30", "roadHalfWidth"},
    {"SeedNegative", "tracks/green_valley.json", Damage::Set, "/scenerySeed", "-1", "scenerySeed"},
    {"FogPastFloats", "themes.json", Damage::Set, "/themes/0/fogEnd", "1e39", "themes[0].fogEnd"},
    {"SunNowhere", "themes.json", Damage::Set, "/themes/0/sunDirection", "[0, 0, 0]", "themes[0].sunDirection"},
    {"CinematicColourPastFloats", "themes.json", Damage::Set, "/themes/0/skyTop/0", "1e39", "themes[0].skyTop"},
    {"SceneIndexHuge", "scenes.json", Damage::Set, "/scenes/1/index", "1000000000000", "scenes[1].index"},
    {"CarSpeedPastFloats", "cars.json", Damage::Set, "/cars/0/maxSpeed", "1e39", "cars[0].maxSpeed"},
    {"CarBodyPastFloats", "cars.json", Damage::Set, "/cars/0/body/length", "1e39", "cars[0].body.length"},
    {"CarCostHuge", "cars.json", Damage::Set, "/cars/0/cost", "18446744073709551615", "cars[0].cost"},
    {"ThousandsOfCars", "cars.json", Damage::Repeat, "/cars", "5000", "field cars must have at most"},
    {"ThousandsOfWheels", "modifiers.json", Damage::Repeat, "/wheel", "5000", "field wheel must have at most"},
    {"PresetColourOutOfRange", "colors.json", Damage::Set, "/presetCarColors/0", "[2, 0, 0, 1]", "presetCarColors[0]"},
    {"LevelOfNoScene", "seasons.json", Damage::Set, "/seasons/0/levels/3", "99",
     "seasons.json: field seasons[0].levels[3] is not a race scene"},
    {"LevelIsTheMenu", "seasons.json", Damage::Set, "/seasons/1/levels/0", "0", "seasons[1].levels[0] is not a race scene"},
    {"SequenceNamesNoScene", "levelsequence.json", Damage::Set, "/singleRefScenes/2", "\"Moon Base\"",
     "levelsequence.json: field singleRefScenes[2] is not the name of a race scene"},
    {"DayOfNineTasks", "carhunt.json", Damage::Repeat, "/carHuntTasks/3/tasks", "9", "carhunt.json: field carHuntTasks[3].tasks"},
    {"DayOfElevenTasks", "carhunt.json", Damage::Repeat, "/carHuntTasks/3/tasks", "11", "carHuntTasks[3].tasks has 11 tasks"},
    {"SixDays", "carhunt.json", Damage::Repeat, "/carHuntTasks", "6", "carhunt.json: field carHuntTasks"},
    {"TaskAgainstTheDayTable", "carhunt.json", Damage::Set, "/carHuntTasks/1/tasks/0/task", "\"Boosts\"",
     "carHuntTasks[1].tasks[0].task is \"Boosts\", but this row of day 2 counts MegaBoosts"},
    {"TargetOfNothing", "carhunt.json", Damage::Set, "/carHuntTasks/0/tasks/4/count", "0", "carHuntTasks[0].tasks[4].count"},
};

// The default of -1 matches neither 0 nor 2, so a game that could not be started fails each test
// that looks at the status.
struct GameRun {
    int status = -1;  // the exit status; -1 for a crash or a kill
    std::string output;
};

// The game with its data read from `data`, headless, for a few frames, both outputs caught.
// The paths are this test's own temporary folders.
GameRun StartGame(const fs::path& data, const fs::path& user) {
    // The variable is set for this one command only, and the single quotes keep spaces in the
    // paths from splitting them. After 120 seconds timeout ends the game and exits with 124, so a
    // hang fails the status check instead of blocking the suite. Error output is merged into
    // standard output because popen reads only the latter.
    const std::string command = "QV_DATA_DIR='" + data.string() + "' timeout 120 '" + QV_GAME_PROGRAM +
                                "' --headless --frames 3 --data-dir '" + user.string() + "' 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Reads until the pipe is closed, before pclose is called. Otherwise a game with much to print
    // could fill the pipe and wait for a reader while the test waits for the game.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code, so the code must be unpacked. A failed pclose
    // returns -1, which does not count as a normal exit and stays -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Changes the file in place, so it must be given a path inside the temporary copy and never one in
// the source data.
void Apply(const DataCase& c, const fs::path& file) {
    if (c.damage == Damage::Folder) {
        // The file has to go first, since a directory cannot be created over it. The inner folder
        // makes the new directory non-empty.
        fs::remove(file);
        fs::create_directories(file / "inside");
        return;
    }
    if (c.damage == Damage::Text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the game starts. Binary mode keeps the bytes as written.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.value;
        return;
    }
    std::string error;
    json doc = json::parse(TextFile::Read(file, error).value_or("{}"));
    const json::json_pointer at(c.pointer);
    if (c.damage == Damage::Set) {
        // The pointer form of the index operator creates a missing member instead of failing, so a
        // misspelt pointer would add a field and leave the intended one intact.
        doc[at] = json::parse(c.value);
    } else {
        // The first entry is copied before the list is emptied, and at throws if there is none.
        // With "9" on /carHuntTasks/3/tasks the fourth day ends up with nine copies of its first
        // task, so the entries stay well formed and only their number is wrong.
        const json first = doc[at].at(0);
        doc[at] = json::array();
        for (int k = 0; k < std::stoi(c.value); ++k) doc[at].push_back(first);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << doc.dump();
}

// Gives each test its own folder, so rows can run in parallel without seeing each other's damage.
// SetUp must not call GetParam, because a plain TEST_F uses this fixture too and has no parameter.
class DamagedData : public ::testing::TestWithParam<DataCase> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qv-data-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string itself, so the path is taken from
        // pattern only afterwards.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root_ = pattern;
        fs::copy(QV_SOURCE_DATA, root_ / "data", fs::copy_options::recursive);
    }
    void TearDown() override {
        // With an error code, a folder that cannot be deleted does not throw and fail a test that
        // has passed.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

// Shows that a status of 2 in the other tests comes from the damage and not from the copy, the
// command or the machine.
TEST(DamagedDataBaseline, TheUntouchedCopyStarts) {
    std::string pattern = (fs::temp_directory_path() / "qv-data-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path root = pattern;
    fs::copy(QV_SOURCE_DATA, root / "data", fs::copy_options::recursive);
    const GameRun run = StartGame(root / "data", root / "user");
    EXPECT_EQ(run.status, 0) << run.output;
    fs::remove_all(root);
}

TEST_P(DamagedData, StopsWithStatusTwoAndNamesTheProblem) {
    const DataCase& c = GetParam();
    Apply(c, root_ / "data" / c.file);
    const GameRun run = StartGame(root_ / "data", root_ / "user");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    // These two texts come from an uncaught C++ exception and from the undefined behaviour
    // sanitizer. The sanitizer can report and let the program go on to exit with 2, so the status
    // alone would not reveal it.
    EXPECT_EQ(run.output.find("terminate called"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << "undefined behaviour: " << run.output;
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedData, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DataCase>& row) { return std::string(row.param.name); });

// The files are read side by side, but with two of them damaged the message is still about the
// one read first: the configuration, then the scenes and their tracks in the list's order, then
// the cars, then the seasons.
TEST_F(DamagedData, OfTwoDamagedFilesTheFirstInReadingOrderIsNamed) {
    // The name and the message stay empty because Apply uses neither; the expected text stands in
    // the rows below.
    const DataCase lateTrack{"", "tracks/skyline_rush.json", Damage::Text, "", "late", ""};
    const DataCase earlyTrack{"", "tracks/red_canyon.json", Damage::Text, "", "early", ""};
    const DataCase cars{"", "cars.json", Damage::Set, "/cars/0/maxSpeed", "1e39", ""};
    const DataCase config{"", "config.json", Damage::Text, "", "{", ""};
    const DataCase seasons{"", "seasons.json", Damage::Text, "", "{", ""};
    // Each row lists the file that is read later first, so the file named in the message is the
    // one damaged last. The order of the damage therefore cannot be mistaken for the order of
    // reading.
    const struct {
        std::vector<const DataCase*> damage;
        const char* says;
    } rows[] = {
        {{&lateTrack, &earlyTrack}, "red_canyon.json: is not a JSON object"},
        {{&cars, &lateTrack}, "skyline_rush.json: is not a JSON object"},
        {{&lateTrack, &config}, "config.json: not valid JSON"},
        {{&seasons, &cars}, "cars.json: field cars[0].maxSpeed"},
    };
    for (const auto& row : rows) {
        // Damage must not carry over: the broken red_canyon.json of the first row would still be
        // the one named in the second.
        fs::remove_all(root_ / "data");
        fs::copy(QV_SOURCE_DATA, root_ / "data", fs::copy_options::recursive);
        for (const DataCase* c : row.damage) Apply(*c, root_ / "data" / c->file);
        const GameRun run = StartGame(root_ / "data", root_ / "user");
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(row.says), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace qv
