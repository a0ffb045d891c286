#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "fx/MaterialFlow.h"
#include "fx/WaterGo.h"
#include "state/SaveManager.h"

namespace qv {
namespace {

// Whether an object of that name is shown anywhere in the race.
bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }

// The quality switches of a track decide when the race starts, from the stored level; the
// rear mirror belongs to one-player races only, and the flowing materials keep flowing.
TEST(TrackDecorations, FollowTheStoredQualityLevelWhenTheRaceStarts) {
    GameSession session;
    ASSERT_TRUE(session.ok()) << session.error();
    const std::optional<SceneListing> race = gametest::FirstRace(false);
    ASSERT_TRUE(race);
    const struct {
        int level;
        bool mirror;
        bool reflection;
        const char* water;
    } cases[] = {{4, true, true, "WaterRich"}, {3, true, false, "WaterRich"}, {2, false, false, "WaterPlain"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(session.Load(0));
        SaveManager::instance->state->qualityLev = c.level;
        SaveManager::instance->UpdateState();
        ASSERT_TRUE(session.Load(race->index));
        ASSERT_TRUE(gametest::LaunchedPlayer(session, 0.2f));
        session.Seconds(3.5);  // the driving controls, with the mirror, are up
        EXPECT_EQ(Shown("RearMirror"), c.mirror);
        EXPECT_EQ(Shown("RearMirrorCamera"), c.mirror);
        EXPECT_EQ(Shown("Reflection"), c.reflection);
        GameObject* water = GameObject::Find("Water");
        ASSERT_TRUE(water);
        EXPECT_EQ(water->GetComponent<MeshRenderer>()->sharedMaterial->name, c.water);
    }
    ASSERT_TRUE(MaterialFlow::instance);
    const float x = MaterialFlow::instance->xs.at(0);
    session.Frames(1);
    EXPECT_NE(MaterialFlow::instance->xs.at(0), x);
}

// The mirror is small on screen: its picture is drawn at the pixels it shows (516 x 156 canvas
// units at 2/3 of a pixel each on a 1280 x 720 screen), every other frame.
TEST(TrackDecorations, TheRearMirrorIsDrawnAtItsSizeOnScreenEveryOtherFrame) {
    GameSession session;
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_TRUE(gametest::LoadFirstRace(session));
    ASSERT_TRUE(gametest::LaunchedPlayer(session, 0.2f));
    session.Seconds(3.5);  // the driving controls, with the mirror, are up
    GameObject* eye = GameObject::Find("RearMirrorCamera");
    ASSERT_TRUE(eye);
    const Camera* camera = eye->GetComponent<Camera>();
    ASSERT_TRUE(camera && camera->targetTexture);
    EXPECT_EQ(camera->targetTexture->width(), 344);
    EXPECT_EQ(camera->targetTexture->height(), 104);
    EXPECT_EQ(camera->refreshInterval, 2);
}

// Slow motion drops the opponents' sounds in pitch; their engines keep the pitch of their speed.
TEST(TrackDecorations, OpponentSoundsDropInPitchInSlowMotion) {
    GameSession session;
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_TRUE(gametest::LoadFirstRace(session));
    session.Frames(2);
    ASSERT_FALSE(RaceManager::instance->carControllers.empty());
    CarController* opponent = RaceManager::instance->carControllers.front();
    Time::timeScale = 0.1f;
    session.Frames(1);
    EXPECT_FLOAT_EQ(opponent->jumpSound->pitch, 0.3f);
    Time::timeScale = 1;
    session.Frames(1);
    EXPECT_FLOAT_EQ(opponent->jumpSound->pitch, 1.0f);
}

TEST(TrackDecorations, ASplitScreenRaceHasNoRearMirror) {
    GameSession session;
    ASSERT_TRUE(session.ok()) << session.error();
    for (const SceneListing& s : gametest::RaceScenes()) {
        if (!s.splitScreen) continue;
        ASSERT_TRUE(session.Load(s.index));
        session.Seconds(8);
        EXPECT_FALSE(Shown("RearMirror"));
        EXPECT_FALSE(Shown("RearMirrorCamera"));
        return;
    }
    GTEST_SKIP() << "no split-screen race in the scene list";
}

}  // namespace
}  // namespace qv
