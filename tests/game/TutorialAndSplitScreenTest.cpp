#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/path/TrackPathFollower.h"
#include "engine/ui/Image.h"
#include "garage/GameCarModel.h"
#include "race/car/CarController.h"
#include "race/flow/RaceManager.h"
#include "race/sets/TutorialManager.h"
#include "race/sets/TutorialTrigger.h"
#include "state/SaveManager.h"

// The tutorial race's prompts and the two-player race on one keyboard, played through the
// keys a person presses.
namespace qv {
namespace {

std::optional<SceneListing> SceneWhere(bool tutorial, bool splitScreen) {
    for (const SceneListing& s : gametest::AuthoredScenes()) {
        if (s.kind == "race" && s.tutorial == tutorial && s.splitScreen == splitScreen) return s;
    }
    return std::nullopt;
}

void Press(GameSession& s, KeyCode key) {
    s.input().InjectKey(key, true);
    s.Frames(1);
    s.input().InjectKey(key, false);
    s.Frames(1);
}

class TutorialRace : public ::testing::Test {
protected:
    void SetUp() override {
        race_ = SceneWhere(true, false);
        ASSERT_TRUE(race_);
        ASSERT_TRUE(session_.ok()) << session_.error();
        ASSERT_TRUE(session_.Load(race_->index));
        car_ = gametest::LaunchedPlayer(session_, 0.5f);
        ASSERT_NE(car_, nullptr);
        ASSERT_NE(TutorialManager::instance, nullptr);
        ASSERT_EQ(TutorialManager::instance->tutorialTriggers.size(), 4u);
    }

    // Drives the car into the prompt and steps until it shows; the real time it came up.
    double Enter(const TutorialTrigger& prompt) {
        const TrackItem* item = PromptItem(&prompt);
        car_->pathFollower->distanceTravelled = item->distance - 3;
        for (int k = 0; k < 60 && !Shown(prompt); ++k) session_.Frames(1);
        return Time::realtimeAsDouble();
    }

    static bool Shown(const TutorialTrigger& prompt) { return prompt.tutorialGos.front()->activeSelf(); }

    const TrackItem* PromptItem(const TutorialTrigger* prompt) const {
        const auto& triggers = TutorialManager::instance->tutorialTriggers;
        int n = 0;
        for (const TrackItem& item : race_->track.items) {
            if (item.kind != "Prompt") continue;
            if (triggers[static_cast<size_t>(n++)] == prompt) return &item;
        }
        return nullptr;
    }

    GameSession session_{{.seed = 2}};
    std::optional<SceneListing> race_;
    CarController* car_ = nullptr;
};

// The boost lesson fills the meter and waits for the press: a boost a second into the prompt
// ends the slow motion at once and hides the prompt.
TEST_F(TutorialRace, BoostLessonEndsWhenThePlayerBoosts) {
    TutorialTrigger* lesson = TutorialManager::instance->tutorialTriggers[1];
    ASSERT_TRUE(lesson->clickPerform && lesson->boost);
    Enter(*lesson);
    ASSERT_TRUE(Shown(*lesson));
    EXPECT_FLOAT_EQ(Time::timeScale, TutorialTrigger::promptTimeScale);
    EXPECT_FLOAT_EQ(car_->boostAmt, lesson->amount);
    EXPECT_FLOAT_EQ(car_->boostFillImg->fillAmount, lesson->amount);
    EXPECT_EQ(lesson->tutorialGos.size(), 2u) << "the wording and a ring round the boost button";
    session_.Seconds(1);
    Press(session_, KeyCode::Space);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown(*lesson));
    EXPECT_TRUE(car_->isBoost());
}

// The steering lesson does not wait for an action: a boost does not cut it short, and it
// ends after eight seconds of real time.
TEST_F(TutorialRace, SteeringLessonRunsItsEightSeconds) {
    TutorialTrigger* lesson = TutorialManager::instance->tutorialTriggers[0];
    ASSERT_FALSE(lesson->clickPerform);
    const double shownAt = Enter(*lesson);
    ASSERT_TRUE(Shown(*lesson));
    car_->boostAmt = 1;
    Press(session_, KeyCode::Space);
    // The boost lesson hears the press too and puts time back, as every prompt that waits for
    // an action does on each action; this prompt stays up for its full time.
    EXPECT_TRUE(Shown(*lesson));
    while (Shown(*lesson) && Time::realtimeAsDouble() - shownAt < 9) session_.Frames(1);
    EXPECT_NEAR(Time::realtimeAsDouble() - shownAt, TutorialTrigger::promptRealSeconds, 0.05);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

// Two players on one keyboard: player 1 turns on the arrows and boosts on its keys, player 2
// turns on A and D and boosts on Return, each moving only their own car.
TEST(SplitScreenRace, BothCarsAreSteeredByTheirOwnKeys) {
    const auto entry = SceneWhere(false, true);
    ASSERT_TRUE(entry);
    GameSession session({.seed = 6});
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_TRUE(session.Load(entry->index));
    ASSERT_TRUE(SaveManager::instance->state->splitScreenPlay) << "a split-screen scene is raced by two";
    ASSERT_NE(gametest::LaunchedPlayer(session, 0.5f), nullptr);
    const auto& cars = RaceManager::instance->ssPlayerControllers;
    ASSERT_EQ(cars.size(), 2u);
    CarController& one = *cars[0];
    CarController& two = *cars[1];
    // The second car is dressed as the second player's: the first car's model with its own look.
    ASSERT_TRUE(one.gameObject->GetComponentInChildren<GameCarModel>()->isPlayer);
    ASSERT_FALSE(two.gameObject->GetComponentInChildren<GameCarModel>()->isPlayer);

    struct Case {
        KeyCode key;
        CarController* moves;
        float direction;
    };
    for (const Case& c : {Case{KeyCode::D, &one, 1}, Case{KeyCode::A, &one, -1},
                          Case{KeyCode::LeftArrow, &two, -1}, Case{KeyCode::Keypad6, &two, 1}}) {
        CarController* still = c.moves == &one ? &two : &one;
        const float moverBefore = c.moves->carX(), stillBefore = still->carX();
        session.input().InjectKey(c.key, true);
        session.Frames(20);
        session.input().InjectKey(c.key, false);
        session.Frames(1);
        EXPECT_GT((c.moves->carX() - moverBefore) * c.direction, 0.5f) << static_cast<int>(c.key);
        EXPECT_NEAR(still->carX(), stillBefore, 1e-4f) << static_cast<int>(c.key);
        const float held = c.moves->carX();
        session.Frames(10);
        EXPECT_NEAR(c.moves->carX(), held, 1e-4f) << "letting go holds the lane";
    }

    one.boostAmt = 1;
    two.boostAmt = 1;
    Press(session, KeyCode::Return);
    EXPECT_TRUE(two.isBoost());
    EXPECT_FALSE(one.isBoost());
    Press(session, KeyCode::Space);
    EXPECT_TRUE(one.isBoost());
}

}  // namespace
}  // namespace qv
