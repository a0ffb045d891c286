#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/core/Time.h"
#include "engine/path/TrackPathFollower.h"
#include "engine/render/RenderSettings.h"
#include "race/car/CarController.h"
#include "race/car/RacingControls.h"
#include "race/flow/RaceManager.h"
#include "race/flow/TriggerManager.h"
#include "race/flow/TruckExplode.h"
#include "race/sets/AnimationTrigger.h"
#include "race/sets/QuickCinematicManager.h"
#include "race/sets/RampManager.h"
#include "race/sets/SegmentManager.h"
#include "state/SaveManager.h"

// The tracks' set pieces as a player meets them in a race: the slow-motion moments with their
// camera moves, the trucks that power play sets off, and what changes from race to race.
namespace qv {
namespace {

const TrackItem* FindItem(const SceneListing& entry, const std::string& kind, const std::string& style = "") {
    for (const TrackItem& item : entry.track.items) {
        if (item.kind == kind && (style.empty() || item.style == style)) return &item;
    }
    return nullptr;
}

// Puts the player's car this far short of a path distance, in the middle of the road.
void PutPlayerBefore(CarController& car, float distance, float shortBy) {
    car.pathFollower->distanceTravelled = distance - shortBy;
}

double RealNow() { return Time::realtimeAsDouble(); }

// Steps until `done` holds, for at most `realSeconds`; true when it came.
template <class Done>
bool StepUntil(GameSession& s, double realSeconds, Done done) {
    const double until = RealNow() + realSeconds;
    while (!done()) {
        if (RealNow() > until) return false;
        s.Frames(1);
    }
    return true;
}

class RaceWithSetPieces : public ::testing::Test {
protected:
    void SetUp() override {
        race_ = gametest::FirstRace(false);
        ASSERT_TRUE(race_);
        ASSERT_TRUE(session_.ok()) << session_.error();
        ASSERT_TRUE(session_.Load(race_->index));
        car_ = gametest::LaunchedPlayer(session_, 0.8f);
        ASSERT_NE(car_, nullptr);
    }

    GameSession session_{{.seed = 3}};
    std::optional<SceneListing> race_;
    CarController* car_ = nullptr;
};

// The falling tower: normal speed for the delay, a tenth for the slow motion with the camera
// gliding round the car and the sounds lowered, then normal again with the camera back.
TEST_F(RaceWithSetPieces, TowerPlaysItsSlowMotionAndCameraMove) {
    const TrackItem* tower = FindItem(*race_, "SetPiece", "Tower");
    ASSERT_NE(tower, nullptr);
    GameObject* triggerGo = GameObject::Find("TowerTrigger");
    ASSERT_NE(triggerGo, nullptr);
    const AnimationTrigger* trigger = triggerGo->GetComponent<AnimationTrigger>();
    ASSERT_FALSE(trigger->changePitchSounds.empty());
    ASSERT_TRUE(trigger->initialObject->activeSelf());

    PutPlayerBefore(*car_, tower->distance, 4);
    ASSERT_TRUE(StepUntil(session_, 2, [&] { return trigger->animGo->activeSelf(); }));
    const double entered = RealNow();
    EXPECT_FALSE(trigger->initialObject->activeSelf());
    EXPECT_TRUE(RaceManager::instance->cinematicGo->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);

    ASSERT_TRUE(StepUntil(session_, 1, [] { return Time::timeScale < 1; }));
    EXPECT_NEAR(RealNow() - entered, trigger->smDelay, 0.05);
    EXPECT_FLOAT_EQ(Time::timeScale, AnimationTrigger::slowMotionScale);
    session_.Seconds(trigger->smTime * 0.5);
    EXPECT_GT(glm::length(car_->cinematicCam->localPosition), 1.0f) << "the camera glides away from the chase view";
    EXPECT_FLOAT_EQ(trigger->changePitchSounds.front()->pitch, AnimationTrigger::slowMotionPitch);

    ASSERT_TRUE(StepUntil(session_, trigger->smTime, [] { return Time::timeScale == 1; }));
    EXPECT_NEAR(RealNow() - entered, trigger->smDelay + trigger->smTime, 0.05);
    EXPECT_FALSE(RaceManager::instance->cinematicGo->activeSelf());
    EXPECT_FLOAT_EQ(trigger->changePitchSounds.front()->pitch, AnimationTrigger::normalPitch);
    session_.Frames(2);
    EXPECT_LT(glm::length(car_->cinematicCam->localPosition), 1e-4f);
}

// Power play sets off every armed truck once, and leaves the rest parked.
TEST_F(RaceWithSetPieces, PowerPlayExplodesEachArmedTruckOnce) {
    TriggerManager* manager = TriggerManager::instance;
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(manager->truckExplodes.empty());
    const auto armed = std::count_if(manager->truckExplodes.begin(), manager->truckExplodes.end(),
                                     [](const TruckExplode* t) { return t->triggerActive; });
    ASSERT_GT(armed, 0);
    // Behind the field, so power play is allowed.
    car_->pathFollower->distanceTravelled -= 60;
    session_.Seconds(0.6);
    ASSERT_GT(RaceManager::instance->playerPlace, 1);
    RacingControls::instance->OnMobileControlPowerplay();
    session_.Frames(1);
    for (const TruckExplode* t : manager->truckExplodes) EXPECT_EQ(t->explode, t->triggerActive);
    session_.Seconds(3);
    GameObject* flames = GameObject::Find("ExplosionObstacle");
    EXPECT_NE(flames, nullptr) << "a burning truck's flames are on the road";
    RacingControls::instance->OnMobileControlPowerplay();
    session_.Frames(1);
    for (const TruckExplode* t : manager->truckExplodes) EXPECT_EQ(t->explode, t->triggerActive);
}

// What varies from race to race: one ramp is missing, each alternative stretch shows one
// layout, and the cinematic set follows the level-sequence count while it lasts.
TEST(TrackVariation, EachRaceLacksOneRampAndShowsOneLayoutOfEachStretch) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        GameSession session({.seed = seed});
        ASSERT_TRUE(session.ok()) << session.error();
        const auto entry = gametest::FirstRace(false);
        ASSERT_TRUE(entry && session.Load(entry->index));
        session.Frames(1);
        GameObject* ramps = GameObject::Find("RampManager");
        ASSERT_NE(ramps, nullptr);
        const auto& list = ramps->GetComponent<RampManager>()->ramps;
        EXPECT_EQ(std::count_if(list.begin(), list.end(), [](GameObject* r) { return !r->activeSelf(); }), 1);
        GameObject* segment = GameObject::Find("SegmentManager0");
        ASSERT_NE(segment, nullptr);
        const auto& layouts = segment->GetComponent<SegmentManager>()->objs;
        ASSERT_EQ(layouts.size(), 3u);
        EXPECT_EQ(std::count_if(layouts.begin(), layouts.end(), [](GameObject* l) { return l->activeSelf(); }), 1);
    }
}

TEST(TrackVariation, CinematicSetFollowsTheLevelSequenceCount) {
    GameSession session({.seed = 4});
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_TRUE(session.Load(0));
    session.Frames(2);
    SaveManager::instance->state->quickplayLevel = 2;
    SaveManager::instance->UpdateState();
    const auto entry = gametest::FirstRace(false);
    ASSERT_TRUE(entry);
    SceneManager::LoadScene(entry->index);
    ASSERT_TRUE(gametest::FramesUntilScene(session, entry->index));
    const auto* sets = GameObject::Find("CinematicSets")->GetComponent<QuickCinematicManager>();
    ASSERT_GE(sets->cinematics.size(), 3u);
    for (size_t i = 0; i < sets->cinematics.size(); ++i) EXPECT_EQ(sets->cinematics[i]->activeSelf(), i == 2) << i;
    EXPECT_EQ(RenderSettings::skybox, sets->skyboxes[2]);
    EXPECT_EQ(sets->rockMat->color, sets->rockMatColors[2]);
}

}  // namespace
}  // namespace qv
