#include <cmath>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "race/car/AutoPilot.h"

namespace qv {
namespace {

using gametest::RaceScenes;

// Simulated seconds of the fixed clock: a race is about two minutes; the tutorial's prompts
// stretch it in slow motion.
double RunLimit(const SceneListing& entry) { return entry.tutorial ? 900 : 400; }

// Every race scene of the registry, driven by the autopilot from the grid to the end of the run.
class RaceSceneRun : public ::testing::TestWithParam<SceneListing> {};

TEST_P(RaceSceneRun, AutoplayCrossesTheFinishAndEndsTheRun) {
    const SceneListing& entry = GetParam();
    GameSession session({.seed = 7, .autoplay = true});
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_TRUE(session.Load(entry.index)) << entry.name;
    EXPECT_EQ(gametest::ActiveIndex(session), entry.index);
    const bool ended = session.RunToEnd(RunLimit(entry));
    const nlohmann::json report = session.Report();
    RecordProperty("report", report.dump());
    ASSERT_TRUE(ended) << "no end of the run within " << RunLimit(entry) << " s: " << report.dump();
    EXPECT_EQ(report["scene"], entry.name);
    EXPECT_TRUE(report["finished"].get<bool>()) << report.dump();
    const int cars = report["cars"].get<int>();
    // The tutorial is a short lesson with a few cars; split screen is the two players alone.
    EXPECT_GE(cars, entry.splitScreen ? 2 : entry.tutorial ? 2 : 6) << report.dump();
    EXPECT_EQ(report["distances"].size(), static_cast<size_t>(cars));
    const int place = report["place"].get<int>();
    EXPECT_GE(place, 1);
    EXPECT_LE(place, cars);
    const double raceTime = report["raceTime"].get<double>();
    if (entry.tutorial) {
        EXPECT_GT(raceTime, 20.0) << report.dump();
    } else {
        EXPECT_GE(raceTime, 60.0) << report.dump();
        EXPECT_LE(raceTime, 150.0) << report.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, RaceSceneRun, ::testing::ValuesIn(RaceScenes()),
                         [](const ::testing::TestParamInfo<SceneListing>& p) { return gametest::CaseName(p.param); });

nlohmann::json FullRace(int scene, uint64_t seed, bool pictures = false) {
    GameSession session({.seed = seed, .autoplay = true});
    EXPECT_TRUE(session.ok()) << session.error();
    session.world().SetPicturesMade(pictures);
    EXPECT_TRUE(session.Load(scene));
    EXPECT_TRUE(session.RunToEnd(400));
    return session.Report();
}

TEST(RaceDeterminism, TheSameSeedPlaysTheSameRace) {
    const auto entry = gametest::FirstRace(false);
    ASSERT_TRUE(entry);
    const nlohmann::json first = FullRace(entry->index, 11);
    const nlohmann::json second = FullRace(entry->index, 11);
    EXPECT_EQ(first, second) << first.dump() << "\n" << second.dump();
    // The seed draws the opponents' top speeds and lane changes, so their run differs.
    const nlohmann::json other = FullRace(entry->index, 12);
    EXPECT_NE(first["distances"], other["distances"]);
}

// What only shows (spinning wheels, bobbing markers, faces turned to the camera) is skipped
// while no picture is made; the race itself must not notice, field for field.
TEST(RaceDeterminism, MakingPicturesOrNotPlaysTheSameRace) {
    const auto entry = gametest::FirstRace(false);
    ASSERT_TRUE(entry);
    const nlohmann::json drawn = FullRace(entry->index, 5, true);
    const nlohmann::json undrawn = FullRace(entry->index, 5, false);
    EXPECT_EQ(drawn, undrawn) << drawn.dump() << "\n" << undrawn.dump();
}

// A rear wheel turns only about its own axle, and only where it can be seen.
TEST(RaceDeterminism, WheelsSpinOnlyWhilePicturesAreMade) {
    for (const bool pictures : {false, true}) {
        GameSession session({.seed = 5, .autoplay = true});
        ASSERT_TRUE(session.ok()) << session.error();
        session.world().SetPicturesMade(pictures);
        ASSERT_TRUE(gametest::LoadFirstRace(session));
        CarController* car = gametest::LaunchedPlayer(session);
        ASSERT_TRUE(car);
        ASSERT_GE(car->wheels.size(), 4u);
        const Transform* rear = car->wheels[2];
        const glm::quat before = rear->localRotation;
        const glm::vec3 place = rear->localPosition;
        session.Frames(10);
        EXPECT_EQ(rear->localRotation != before, pictures) << (pictures ? "with" : "without") << " pictures";
        EXPECT_EQ(rear->localPosition, place);
    }
}

// The autopilot drives a mirrored track as well as the plain one: it reaches the pick-ups it
// steers for and keeps off the road's edges.
class AutopilotTrack : public ::testing::TestWithParam<bool> {};

TEST_P(AutopilotTrack, SteersWhereItAims) {
    const bool mirror = GetParam();
    const auto entry = gametest::FirstRace(mirror);
    ASSERT_TRUE(entry);
    GameSession session({.seed = 3, .autoplay = true});
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_TRUE(session.Load(entry->index));
    CarController* car = gametest::LaunchedPlayer(session);
    ASSERT_TRUE(car);
    auto* pilot = car->gameObject->GetComponent<AutoPilot>();
    ASSERT_TRUE(pilot);
    int frames = 0, atEdge = 0;
    double error = 0;
    for (; frames < 60 * 40; ++frames) {
        session.Frames(1);
        if (std::abs(car->carX()) >= CarController::lateralLimit) ++atEdge;
        error += std::abs(car->carX() - pilot->targetLateral());
    }
    const nlohmann::json report = session.Report();
    EXPECT_GT(report["boostCount"].get<int>(), 0) << report.dump();
    EXPECT_LT(atEdge, frames / 10) << "frames at the road's edge";
    EXPECT_LT(error / frames, 1.5) << "mean distance from the autopilot's target lane";
}

INSTANTIATE_TEST_SUITE_P(PlainAndMirrored, AutopilotTrack, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Mirrored" : "Plain"; });

}  // namespace
}  // namespace qv
