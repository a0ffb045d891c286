/*
 * Checks the values a new save record starts with, the clock that stamps analytics records, and
 * the migration that fits a loaded record to the current array lengths. Migration tests hand Apply
 * a loaded record and a fresh one, then read the result from the loaded one. The clock's offset is
 * shared by the whole process, so the test that moves it sets it back to 0 before it ends.
 */
#include <gtest/gtest.h>

#include "state/AnalyticsSaveState.h"
#include "state/SaveHelper.h"
#include "state/SaveMigration.h"
#include "state/SaveState.h"
#include "engine/platform/ClockTicks.h"

namespace qv::test {
namespace {

// Expected light choices, 42 entries, one per car. Head and rear lights start with equal values,
// so one table serves both checks.
const std::vector<int32_t> lightTable = {0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2,
                                         3, 4, 0, 5, 1, 2, 3, 6, 7, 8, 9, 0, 1, 2, 3, 4, 0, 5, 1, 2, 3};

TEST(SaveStateDefaults, NewRecordHasTheDocumentedDefaults) {
    const SaveState s;
    EXPECT_TRUE(s.carUnlocked[0]);
    // Together with the check on car 0, a count of one shows that the other cars start locked.
    EXPECT_EQ(std::count(s.carUnlocked.begin(), s.carUnlocked.end(), true), 1);
    EXPECT_EQ(s.carHeadLightSelected, lightTable);
    EXPECT_EQ(s.carRearLightSelected, lightTable);
    EXPECT_EQ(s.carBodyTopSelected[6], 4);
    EXPECT_EQ(s.carBodyTopSelected[7], 0);
    EXPECT_EQ(s.carSpoilerSelected[41], 4);
    EXPECT_EQ(s.careerLevelsCompleted, std::vector<int32_t>(6, 0));
    EXPECT_EQ(s.careerSeasonsUnlocked, 1);
    EXPECT_EQ(s.flagIndex, -1);
    EXPECT_EQ(s.buildNumber, 21);
    EXPECT_FLOAT_EQ(s.accSensitivity, 4.0f);
    EXPECT_EQ(s.qualityLev, 4);
    EXPECT_EQ(s.volume, 0.0f);
    EXPECT_EQ(s.musicVol, 0.0f);
    EXPECT_TRUE(s.showTutorial);
    EXPECT_EQ(s.loss, 6);
}

TEST(SaveStateDefaults, ArraysAreNeverShared) {
    SaveState a;
    SaveState b = a;
    // Entry 5 starts as 0, so writing 9 would show in any array that shared its storage.
    a.carHeadLightSelected[5] = 9;
    a.carUnlocked[3] = true;
    EXPECT_EQ(a.carRearLightSelected[5], lightTable[5]);
    EXPECT_EQ(b.carHeadLightSelected[5], lightTable[5]);
    EXPECT_FALSE(b.carUnlocked[3]);
    // A record made after the write must still get untouched defaults, not an array that the write
    // to a has changed.
    EXPECT_FALSE(SaveState().carUnlocked[3]);
}

TEST(AnalyticsSaveStateDefaults, StartTimeIsTheLocalClockWhenMade) {
    // The clock is read on both sides of the construction, so the start time must lie between two
    // real readings and needs no tolerance.
    const int64_t before = ClockTicks::LocalNow();
    const analytics::SaveState s;
    const int64_t after = ClockTicks::LocalNow();
    EXPECT_GE(s.startTimeTicks, before);
    EXPECT_LE(s.startTimeTicks, after);
    EXPECT_TRUE(s.newUser);
    EXPECT_EQ(s.appOpen, 0);
    // A stored value wins over the clock.
    const auto read = SaveHelper::Deserialize<analytics::SaveState>("<SaveState><startTimeTicks>5</startTimeTicks></SaveState>");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->startTimeTicks, 5);
}

TEST(ClockTicksTest, UtcCountsFromYearOne) {
    // 2020-01-01 00:00 UTC was 637134336000000000 ticks; now is later, and local is UTC shifted by less than a day.
    EXPECT_GT(ClockTicks::UtcNow(), 637134336000000000);
    // The two readings carry the same offset, which cancels in the difference and leaves the time
    // zone's shift.
    EXPECT_LT(std::abs(ClockTicks::LocalNow() - ClockTicks::UtcNow()), 24 * 3600 * ClockTicks::perSecond);
}

// Moving the game's clock moves both readings by the same amount, forward and back, and a new
// record made then takes the moved time.
TEST(ClockTicksTest, TheOffsetMovesEveryReading) {
    constexpr int64_t day = 24 * ClockTicks::perHour;
    constexpr int64_t slack = ClockTicks::perSecond;  // the real clock runs on while we read
    const int64_t utc = ClockTicks::UtcNow(), local = ClockTicks::LocalNow();
    ClockTicks::MoveBy(day);
    // The readings are subtracted as integers before the cast. A reading near 6.4e17 ticks is
    // above 2^53 and would lose low digits as a double.
    EXPECT_NEAR(static_cast<double>(ClockTicks::UtcNow() - utc), day, slack);
    EXPECT_NEAR(static_cast<double>(ClockTicks::LocalNow() - local), day, slack);
    EXPECT_NEAR(static_cast<double>(analytics::SaveState().startTimeTicks - local), day, slack);
    ClockTicks::MoveBy(-3 * day);
    // Moves add up: 0 + 1 day - 3 days = -2 days. The exact match needs the offset to be 0 when
    // the test starts.
    EXPECT_EQ(ClockTicks::offset(), -2 * day);
    EXPECT_NEAR(static_cast<double>(ClockTicks::LocalNow() - local), -2 * day, slack);
    ClockTicks::SetOffset(0);
    EXPECT_NEAR(static_cast<double>(ClockTicks::UtcNow() - utc), 0, slack);
}

// A stored record of `cars` cars and `seasons` seasons, every entry marked so that carried
// entries can be told from defaults.
SaveState StoredRecord(size_t cars, size_t seasons) {
    SaveState s;
    // assign sets length and content together, so a record can be shorter or longer than the
    // current 42 cars and 6 seasons.
    s.carUnlocked.assign(cars, true);
    for (auto* array : {&s.carBodyTopSelected, &s.carHeadLightSelected, &s.carRearLightSelected,
                        &s.carMaterialSelected, &s.carWheelSelected, &s.carRimSelected, &s.carRoofVentSelected,
                        &s.carSpoilerSelected}) {
        array->assign(cars, 77);
    }
    s.carColorSelected.assign(cars, "cus,1,0,0");
    s.careerLevelsCompleted.assign(seasons, 11);
    // Differs from the default 21, so a migration that took the fresh record's number would be
    // noticed.
    s.buildNumber = 15;
    s.coins = 900;
    return s;
}

TEST(SaveMigrationTest, ArraysComeBackAtFullLengthKeepingStoredEntries) {
    // Shorter than current, exact, longer, empty, and a single entry. In the longer case cars 42
    // to 49 and seasons 6 to 8 must be dropped.
    const struct {
        size_t cars, seasons;
    } cases[] = {{30, 4}, {42, 6}, {50, 9}, {0, 0}, {1, 1}};
    // Kept apart from the record passed to Apply, so the expected values don't depend on what
    // Apply does with its arguments.
    const SaveState defaults;
    for (const auto& c : cases) {
        SaveState loaded = StoredRecord(c.cars, c.seasons);
        SaveState fresh;
        SaveMigration::Apply(loaded, fresh);
        SCOPED_TRACE(::testing::Message() << c.cars << " cars, " << c.seasons << " seasons");
        // These stop the test on a wrong length, because the loops below index up to 41 and 5.
        ASSERT_EQ(loaded.carUnlocked.size(), 42u);
        ASSERT_EQ(loaded.carSpoilerSelected.size(), 42u);
        ASSERT_EQ(loaded.careerLevelsCompleted.size(), 6u);
        for (size_t i = 0; i < 42; ++i) {
            // With 30 stored cars, head light 29 is the stored 77 and head light 30 is
            // lightTable[30], which is 8.
            const bool carried = i < c.cars;
            EXPECT_EQ(loaded.carUnlocked[i], carried ? true : defaults.carUnlocked[i]) << i;
            EXPECT_EQ(loaded.carHeadLightSelected[i], carried ? 77 : lightTable[i]) << i;
            EXPECT_EQ(loaded.carRimSelected[i], carried ? 77 : defaults.carRimSelected[i]) << i;
            EXPECT_EQ(loaded.carColorSelected[i], carried ? "cus,1,0,0" : "default") << i;
        }
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(loaded.careerLevelsCompleted[i], i < c.seasons ? 11 : 0) << i;
        EXPECT_EQ(loaded.buildNumber, 15);
        EXPECT_EQ(loaded.coins, 900);
    }
}

TEST(SaveMigrationTest, StoredCarUnlockedAloneSetsHowManyCarsCarryOver) {
    SaveState loaded = StoredRecord(42, 6);
    // The other car arrays still hold 42 marked entries, yet with a car count of 0 none of them
    // carries over. Seasons are counted by their own array and stay at 11.
    loaded.carUnlocked.clear();
    SaveState fresh;
    SaveMigration::Apply(loaded, fresh);
    EXPECT_EQ(loaded.carWheelSelected, SaveState().carWheelSelected);
    EXPECT_EQ(loaded.carColorSelected, std::vector<std::string>(42, "default"));
    EXPECT_EQ(loaded.careerLevelsCompleted, std::vector<int32_t>(6, 11));

    SaveState shortWheels = StoredRecord(42, 6);
    // The car count is still 42, but this array ends at 10. Wheels 0 to 9 carry over, wheel 10
    // takes its default, and the full-length rims are unaffected.
    shortWheels.carWheelSelected.resize(10);
    SaveState fresh2;
    SaveMigration::Apply(shortWheels, fresh2);
    EXPECT_EQ(shortWheels.carWheelSelected[9], 77);
    EXPECT_EQ(shortWheels.carWheelSelected[10], SaveState().carWheelSelected[10]);
    EXPECT_EQ(shortWheels.carRimSelected[41], 77);
}

TEST(SaveMigrationTest, MissingScalarFieldsTakeTheirDefaults) {
    const auto read = SaveHelper::Deserialize<SaveState>(
        "<SaveState><coins>5</coins><carUnlocked><boolean>true</boolean><boolean>true</boolean></carUnlocked></SaveState>");
    ASSERT_TRUE(read);
    // Apply changes the loaded record in place, so it works on a copy of the const result.
    SaveState loaded = *read;
    SaveState fresh;
    SaveMigration::Apply(loaded, fresh);
    EXPECT_FALSE(loaded.thanksPanelShowed);
    EXPECT_EQ(loaded.flagIndex, -1);
    EXPECT_EQ(loaded.coins, 5);
    // Two cars are stored: car 1 keeps its stored true, and car 2 lies past the count and takes
    // the default false.
    EXPECT_TRUE(loaded.carUnlocked[1]);
    EXPECT_FALSE(loaded.carUnlocked[2]);
}

}  // namespace
}  // namespace qv::test
