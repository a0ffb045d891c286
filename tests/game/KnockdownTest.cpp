#include <gtest/gtest.h>

#include "GameTestSupport.h"

// A knock-down staged on the road: an opponent is put alongside the player's car, body to body,
// and held there for a second.
namespace qv {
namespace {

constexpr int kContactFrames = 60;
constexpr float kFieldAheadPathUnits = 500;  // more than a boosting car gains on the field in the test

class Knockdown : public ::testing::TestWithParam<bool> {};

TEST_P(Knockdown, CountsOnceWhileTheCarsStayTogether) {
    const bool boosting = GetParam();
    const auto entry = gametest::FirstRace(false);
    ASSERT_TRUE(entry);
    GameSession s({.seed = 9});
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(s.Load(entry->index));
    CarController* player = gametest::LaunchedPlayer(s, 0.8f);
    ASSERT_TRUE(player);
    RaceManager* rm = RaceManager::instance;
    ASSERT_FALSE(rm->carControllers.empty());
    CarController* opponent = rm->carControllers.front();
    ASSERT_TRUE(opponent->pathFollower && player->pathFollower);
    // The rest of the field goes far ahead, so that only the staged pair can meet, however the
    // opponents wander.
    for (CarController* other : rm->carControllers) {
        if (other != opponent && other->pathFollower) other->pathFollower->distanceTravelled += kFieldAheadPathUnits;
    }
    // Out of any contact the autopilot-less start may have had.
    const int knockdowns = rm->knockdownCount, wrecks = rm->wreckCount;
    if (boosting) {
        player->boostAmt = 1;
        s.input().InjectKey(KeyCode::Space, true);
        s.Frames(1);
        s.input().InjectKey(KeyCode::Space, false);
        ASSERT_TRUE(player->isBoost());
    }
    bool stopped = false;
    for (int k = 0; k < kContactFrames; ++k) {
        // The opponent changes lanes by itself, so the player's car goes where it is.
        opponent->pathFollower->distanceTravelled = player->pathFollower->distanceTravelled;
        player->container->localPosition.x = opponent->container->localPosition.x;
        s.Frames(1);
        stopped = stopped || opponent->currentSpeed == 0;
    }
    EXPECT_EQ(rm->knockdownCount - knockdowns, 1);
    EXPECT_EQ(rm->wreckCount - wrecks, 0) << "the player's car was knocked down";
    EXPECT_TRUE(stopped) << "the opponent was not wrecked";
    EXPECT_GT(player->currentSpeed, 0);
    // The wreck ends with the opponent back at full speed, and nothing more is counted.
    s.Seconds(3);
    EXPECT_EQ(rm->knockdownCount - knockdowns, 1);
    EXPECT_FLOAT_EQ(opponent->currentSpeed, opponent->maxSpeed);
}

INSTANTIATE_TEST_SUITE_P(PlayerBoostingOrNot, Knockdown, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Boosting" : "Cruising"; });

}  // namespace
}  // namespace qv
