#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "frontend/AudioManager.h"
#include "race/flow/RacePause.h"
#include "state/SaveHelper.h"
#include "state/SaveManager.h"

namespace qv {
namespace {

// A race whose window loses the focus holds where it is, with its record stored, and goes on
// from there when the player comes back.
TEST(FocusPause, ARaceHoldsWhileThePlayerIsAwayAndGoesOnFromThere) {
    GameSession session;
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_TRUE(gametest::LoadFirstRace(session));
    CarController* car = gametest::LaunchedPlayer(session);
    ASSERT_TRUE(car);
    TrackPathFollower* follower = car->GetComponent<TrackPathFollower>();
    ASSERT_TRUE(follower);
    GameObject* overlay = session.systems().ui.Find("PauseCanvas/PausedGo");
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->activeInHierarchy());

    SaveManager::instance->state->coins = 4321;  // a change not yet stored
    session.input().InjectFocus(false);
    session.Frames(1);
    const float distance = follower->distanceTravelled;
    const double gameTime = Time::timeAsDouble();
    session.Frames(120);
    EXPECT_EQ(follower->distanceTravelled, distance);
    EXPECT_EQ(Time::timeAsDouble(), gameTime);
    EXPECT_TRUE(overlay->activeInHierarchy());
    EXPECT_TRUE(AudioManager::instance->music->isPaused());
    const std::optional<SaveState> stored =
        SaveHelper::Deserialize<SaveState>(*SaveHelper::Decrypt(PlayerPrefs::GetString(SaveManager::storeKey)));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->coins, 4321) << "the record is stored as the player leaves";

    session.input().InjectFocus(true);
    session.Frames(30);
    EXPECT_FALSE(overlay->activeInHierarchy());
    EXPECT_FALSE(AudioManager::instance->music->isPaused());
    EXPECT_GT(follower->distanceTravelled, distance);
    EXPECT_GT(Time::timeAsDouble(), gameTime);
}

// Leaving the race while paused never leaves the clocks held for the menu.
TEST(FocusPause, ASceneLoadedWhilePausedRunsItsClocks) {
    GameSession session;
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_TRUE(gametest::LoadFirstRace(session));
    session.Frames(2);
    session.input().InjectFocus(false);
    session.Frames(2);
    ASSERT_TRUE(Time::held);
    // A player past the tutorial, so the menu stays up instead of sending on to another race.
    SaveManager::instance->state->showTutorial = false;
    SaveManager::instance->UpdateState();
    ASSERT_TRUE(session.Load(0));
    session.Frames(2);
    EXPECT_FALSE(Time::held);
    session.input().InjectFocus(true);
}

}  // namespace
}  // namespace qv
