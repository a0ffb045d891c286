/*
 * Puts the player's car body into a tutorial prompt's trigger by calling OnTriggerEnter directly,
 * then reports an action or lets real time pass, and reads the outcome from the global time scale
 * and the prompt's two objects. SetUp builds the manager, both prompts and the car in one scene,
 * and the tests adjust those through the fixture's pointers. An action reaches a prompt by three
 * routes here: the hook, the manager itself, or the car's boost button. The last test stands apart
 * and loads a small scene of its own for the wording.
 */
#include "RaceSceneFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/car/CarController.h"
#include "race/sets/TutorialManager.h"
#include "race/sets/TutorialText.h"
#include "race/sets/TutorialTrigger.h"

namespace qv::test {
namespace {

// The tutorial track: its manager, a prompt that ends on an action and one that runs its eight
// seconds out, each with a pointer and a caption, and the player's car with its boost meter.
class TutorialTest : public RaceSceneFixture {
   public:
    TutorialManager* manager = nullptr;
    TutorialTrigger* onAction = nullptr;
    TutorialTrigger* timed = nullptr;
    CarController* car = nullptr;
    BoxCollider* carBody = nullptr;
    Image* meter = nullptr;

    void SetUp() override {
        RaceSceneFixture::SetUp();
        Build([this] {
            manager = Node("TutorialManager")->AddComponent<TutorialManager>();
            onAction = Prompt("BoostPrompt", true);
            timed = Prompt("SteerPrompt", false);
            manager->tutorialTriggers = {onAction, timed};
            MakePlayerCar();
        });
    }

    // Not the opposite of Hidden: with one object active and the other not, both return false, so
    // a half-switched prompt fails either check.
    static bool Shown(const TutorialTrigger* prompt) {
        return prompt->tutorialGos[0]->activeSelf() && prompt->tutorialGos[1]->activeSelf();
    }
    static bool Hidden(const TutorialTrigger* prompt) {
        return !prompt->tutorialGos[0]->activeSelf() && !prompt->tutorialGos[1]->activeSelf();
    }

   private:
    static TutorialTrigger* Prompt(const std::string& name, bool clickPerform) {
        auto* prompt = Node(name)->AddComponent<TutorialTrigger>();
        // The order and count matter, since Shown and Hidden read entries 0 and 1 without checking
        // the size.
        prompt->tutorialGos = {Node(name + "Pointer"), Node(name + "Caption")};
        prompt->clickPerform = clickPerform;
        return prompt;
    }

    void MakePlayerCar() {
        GameObject* root = Node("PlayerCar");
        car = root->AddComponent<CarController>();
        car->isPlayer = true;
        meter = Node("Meter")->AddComponent<Image>();
        race->boostFillImg = meter;  // the car takes its meter from the race on activation
        // The collider sits on a child, so a prompt is handed the body and not the object that
        // holds the CarController.
        GameObject* body = Node("Body", root->transform);
        body->tag = "Player";
        carBody = body->AddComponent<BoxCollider>();
        carBody->isTrigger = true;
    }
};

TEST_F(TutorialTest, PromptsStartHiddenAndTheManagerIsTheCarsWayIn) {
    EXPECT_TRUE(Hidden(onAction));
    EXPECT_TRUE(Hidden(timed));
    EXPECT_EQ(TutorialManager::instance, manager);
    EXPECT_TRUE(TutorialHook::exists());
    // Loading an empty scene takes the race scene's objects away, which must clear both the
    // instance pointer and the hook.
    h.world().RegisterScene(1, "Menu", [](Scene&) {});
    h.LoadNow(1);
    EXPECT_EQ(TutorialManager::instance, nullptr);
    EXPECT_FALSE(TutorialHook::exists()) << "a race without the tutorial must not reach a gone manager";
}

struct ActionCase {
    const char* name;
    bool clickPerform;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class TutorialPrompt : public TutorialTest, public ::testing::WithParamInterface<ActionCase> {};

// The car reports an action through its hook a second of real time into the prompt.
TEST_P(TutorialPrompt, AnActionEndsOnlyAPromptThatWaitsForIt) {
    TutorialTrigger* prompt = GetParam().clickPerform ? onAction : timed;
    manager->tutorialTriggers = {prompt};  // the other prompt, idle, would reset time on its own
    // Taken before the prompt starts, so every RunUntil below counts from one origin. Real time is
    // needed because at a scale of 0.1 eight real seconds are only 0.8 seconds of game time.
    const double start = Time::realtimeAsDouble();
    prompt->OnTriggerEnter(*carBody);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
    EXPECT_TRUE(Shown(prompt));
    RunUntil(start, 1.0);
    TutorialHook::clickPerformed();
    if (GetParam().clickPerform) {
        EXPECT_FLOAT_EQ(Time::timeScale, 1);
        EXPECT_TRUE(Hidden(prompt));
        // Past the eight seconds, so a countdown left running after the stop would have had its
        // chance to act.
        RunUntil(start, 9.0);
        EXPECT_TRUE(Hidden(prompt)) << "the stopped prompt does not come back";
        return;
    }
    // 7.9 and 8.1 bracket the eight-second end with a tenth of a second of room for frame steps on
    // either side.
    RunUntil(start, 7.9);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
    EXPECT_TRUE(Shown(prompt));
    RunUntil(start, 8.1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(Hidden(prompt));
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialPrompt,
                         ::testing::Values(ActionCase{"WaitsForAction", true}, ActionCase{"RunsItsTime", false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(TutorialTest, AnActionResetsTimeThroughAnIdlePromptWhileATimedOneKeepsShowing) {
    timed->OnTriggerEnter(*carBody);
    h.Frames(10);
    manager->ClickPerformed();
    EXPECT_FLOAT_EQ(Time::timeScale, 1) << "the prompt waiting for an action resets time even when idle";
    EXPECT_TRUE(Shown(timed));
    EXPECT_TRUE(Hidden(onAction));
}

TEST_F(TutorialTest, APromptWithBoostFillsTheEnteringCarsMeterAndOthersAreIgnored) {
    onAction->boost = true;
    onAction->amount = 1;
    GameObject* stranger = Node("Opponent");
    auto* strangerBody = stranger->AddComponent<BoxCollider>();
    onAction->OnTriggerEnter(*strangerBody);
    // Checked before the car enters, while a scale still at 1 can only mean that the opponent
    // started nothing.
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(Hidden(onAction));
    onAction->OnTriggerEnter(*carBody);
    EXPECT_FLOAT_EQ(car->boostAmt, 1);
    EXPECT_FLOAT_EQ(meter->fillAmount, 1);
    EXPECT_TRUE(Shown(onAction));
}

// Through the car: a press with an empty meter is refused before it reaches the tutorial.
TEST_F(TutorialTest, OnlyABoostThatFiresEndsThePrompt) {
    onAction->OnTriggerEnter(*carBody);
    h.Frames(5);
    // The speed stays the same for both presses, so only the meter, first 0 and then 0.5, decides
    // between refusal and boost.
    car->currentSpeed = 100;
    car->boostAmt = 0;
    car->OnClickBoost();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.1f);
    EXPECT_TRUE(Shown(onAction));
    car->boostAmt = 0.5f;
    car->OnClickBoost();
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(Hidden(onAction));
}

TEST_F(TutorialTest, TutorialTextShowsTheTouchWordingAndItsObject) {
    TutorialText* wording = nullptr;
    Text* label = nullptr;
    GameObject* finger = nullptr;
    h.world().RegisterScene(2, "Words", [&](Scene&) {
        label = Node("Caption")->AddComponent<Text>();
        // Starts inactive, so finding it active at the end shows that the wording switched it on.
        finger = Node("Finger", nullptr, false);
        // Kept inactive until its fields are filled in, because the component does its work once
        // the object is activated.
        GameObject* holder = Node("Wording", nullptr, false);
        wording = holder->AddComponent<TutorialText>();
        wording->tutorialText = label;
        wording->mobileString = "SWIPE TO STEER";
        wording->pcString = "USE THE ARROW KEYS";
        wording->mobileGo = finger;
        holder->SetActive(true);
    });
    h.LoadNow(2);
    EXPECT_EQ(label->text, "SWIPE TO STEER");
    EXPECT_TRUE(finger->activeSelf());
}

}  // namespace
}  // namespace qv::test
