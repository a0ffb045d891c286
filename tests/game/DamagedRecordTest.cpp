/*
 * Stores a player record with a bad value, plays the race and the menu twice inside the test
 * process, and collects the log's warnings on the way. The fixture catches the warnings and writes
 * the record, and the test body then drives the session through its scenes. A row passes if the
 * car's position stays finite, the expected warning appears exactly once over both rounds, and the
 * live record meets the row's own check at the end.
 */
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "state/SaveHelper.h"
#include "state/SaveManager.h"
#include "state/SaveState.h"

// A player record with one damaged field, stored through the real codec before the game
// starts, then a race, the menu and the race again. However the stored number is wrong, the
// game goes on and says so once in the log.
namespace qv {
namespace {

// The damage is applied to a default record, so the rest of its fields keep their defaults. A row
// that gives no check gets one that accepts any record.
struct DamageCase {
    const char* name;
    std::function<void(SaveState&)> damage;
    const char* warning;   // a fragment of the one warning the run gives; empty: none is due
    bool toTheFinish;      // the damage shows only when the race ends and the record is raised
    std::function<void(const SaveState&)> check = [](const SaveState&) {};  // the live record afterwards
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

constexpr int kMenuScene = 0;
constexpr double kRaceSeconds = 12;        // past the launch, the first triggers and the sets
constexpr double kMenuSeconds = 2;
constexpr double kMaxRaceSeconds = 600;    // to the finish screen's end, for the rows that need it

// Index rows try values below the range, just past it and at the limits of int; carCount is 42, so
// 42 is the first car index that does not exist. The rows at INT_MAX that run to the finish cover
// counts the game raises: one more would overflow a signed int, so the value has to stay where it
// is.
const DamageCase kCases[] = {
    {"QuickplayLevelMinusOne", [](SaveState& s) { s.quickplayLevel = -1; }, "quickplayLevel is -1", false},
    {"QuickplayLevelLowest", [](SaveState& s) { s.quickplayLevel = INT_MIN; }, "quickplayLevel is -2147483648", false},
    {"QuickplayLevelHighest", [](SaveState& s) { s.quickplayLevel = INT_MAX; }, "", true,
     [](const SaveState& s) { EXPECT_EQ(s.quickplayLevel, INT_MAX) << "a count at the top stays there"; }},
    {"CarSelectedMinusOne", [](SaveState& s) { s.carSelected = -1; }, "carSelected is -1", false,
     [](const SaveState& s) { EXPECT_EQ(s.carSelected, -1) << "the stored choice is kept"; }},
    {"CarSelectedPastTheCatalogue", [](SaveState& s) { s.carSelected = SaveState::carCount; }, "carSelected is 42", false},
    {"CarSelectedHighest", [](SaveState& s) { s.carSelected = INT_MAX; }, "carSelected is 2147483647", false},
    {"QualityBelowZero", [](SaveState& s) { s.qualityLev = -1; }, "qualityLev was -1", false},
    {"QualityPastTheTop", [](SaveState& s) { s.qualityLev = 99; }, "qualityLev was 99", false},
    {"BodyTop", [](SaveState& s) { s.carBodyTopSelected[0] = 99; }, "body top 99", false},
    {"HeadLight", [](SaveState& s) { s.carHeadLightSelected[0] = -5; }, "head light -5", false},
    {"RearLight", [](SaveState& s) { s.carRearLightSelected[0] = INT_MAX; }, "rear light 2147483647", false},
    {"Wheel", [](SaveState& s) { s.carWheelSelected[0] = -1; }, "wheel -1", false},
    {"Rim", [](SaveState& s) { s.carRimSelected[0] = 1000; }, "rim 1000", false},
    {"RoofVent", [](SaveState& s) { s.carRoofVentSelected[0] = 99; }, "roof vent 99", false},
    {"Spoiler", [](SaveState& s) { s.carSpoilerSelected[0] = INT_MIN; }, "spoiler -2147483648", false},
    {"Finish", [](SaveState& s) { s.carMaterialSelected[0] = 7; }, "finish 7", false},
    {"PaintPreset", [](SaveState& s) { s.carColorSelected[0] = "pre,999"; }, "car paint \"pre,999\"", false},
    {"PaintNotANumber", [](SaveState& s) { s.carColorSelected[0] = "cus,nan,1,1"; }, "car paint \"cus,nan,1,1\"", false},
    {"SensitivityNotANumber", [](SaveState& s) { s.accSensitivity = NAN; }, "accSensitivity", false},
    {"SensitivityInfinite", [](SaveState& s) { s.accSensitivity = INFINITY; }, "accSensitivity", false},
    {"SeasonPastTheLast", [](SaveState& s) { s.showUIGo = 1; s.careerSeasonSelected = 99; }, "careerSeasonSelected is 99", true},
    {"LevelsCompletedHighest",
     [](SaveState& s) {
         // Seasons count from 1 and the array from 0, so season 1 belongs to entry 0. The selected
         // level equals the completed count so that finishing the race meets the count at its
         // limit.
         s.showUIGo = 1;
         s.careerSeasonSelected = 1;
         s.careerLevelSelected = INT_MAX;
         s.careerLevelsCompleted[0] = INT_MAX;
     },
     "", true, [](const SaveState& s) { EXPECT_EQ(s.careerLevelsCompleted[0], INT_MAX); }},
    {"CoinsHighest", [](SaveState& s) { s.coins = INT_MAX; }, "", true,
     [](const SaveState& s) { EXPECT_EQ(s.coins, INT_MAX) << "a full balance stays full"; }},
};

// The session is a member and so exists before SetUp runs, but no scene is loaded until the test
// body asks for one.
class DamagedRecord : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override {
        // Set before anything is loaded, so that a warning from the first load is counted too.
        // Other log levels are dropped.
        Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Warning) warnings_.emplace_back(m);
        });
        ASSERT_TRUE(session_.ok()) << session_.error();
        SaveState record;
        GetParam().damage(record);
        // Must come before the first Load in the test body, so that the first race already runs on
        // the damaged record.
        ASSERT_TRUE(PlayerPrefs::SetString(SaveManager::storeKey, SaveHelper::Encrypt(SaveHelper::Serialize(record))));
    }
    // The sink holds a pointer to this fixture, so it is removed before the fixture is destroyed.
    void TearDown() override { Log::SetSink({}); }

    // Counts messages, not occurrences: a warning that contains the fragment twice adds one. An
    // empty fragment would match every warning.
    size_t WarningsWith(const std::string& fragment) const {
        size_t n = 0;
        for (const std::string& w : warnings_) n += w.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::string> warnings_;  // outlives the session, whose teardown may still log
    GameSession session_{GameSessionOptions{.autoplay = true}};
};

// The second round shows that the warning is not repeated when the scenes load again. An ordinary
// row simulates 12 + 2 seconds twice, 28 in all; a row that goes to the finish takes up to 600 + 2
// + 12 + 2.
TEST_P(DamagedRecord, RacesAndShowsTheMenuWithOneWarning) {
    const DamageCase& c = GetParam();
    const std::optional<SceneListing> race = gametest::FirstRace(false);
    ASSERT_TRUE(race);
    for (int lap = 0; lap < 2; ++lap) {
        ASSERT_TRUE(session_.Load(race->index));
        // Only the first round goes to the finish, which is enough to raise the record once; the
        // second then starts from the raised record.
        if (c.toTheFinish && lap == 0) {
            EXPECT_TRUE(session_.RunToEnd(kMaxRaceSeconds)) << "the race came to its end";
        } else {
            session_.Seconds(kRaceSeconds);
        }
        ASSERT_TRUE(RaceManager::instance);
        ASSERT_TRUE(RaceManager::instance->playerController);
        // A NaN or infinity from a damaged setting would spread through the car's motion and show
        // up here.
        EXPECT_TRUE(std::isfinite(RaceManager::instance->playerController->transform()->position().x));
        ASSERT_TRUE(session_.Load(kMenuScene));
        session_.Seconds(kMenuSeconds);
        ASSERT_TRUE(SaveManager::instance);
    }
    // Rows with an empty fragment skip the count, since it would match everything.
    if (*c.warning) {
        EXPECT_EQ(WarningsWith(c.warning), 1u) << "warnings: " << testing::PrintToString(warnings_);
    }
    // Looks at the record in memory after both rounds, so it sees what the game made of the value
    // and not merely what was stored.
    c.check(*SaveManager::instance->state);
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedRecord, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace qv
