#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/core/Time.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "race/car/RacingControls.h"
#include "state/SaveManager.h"

// A person's keys and pad in a one-player race: steering through the touch field, the named
// buttons of the power-ups, and the ways out of a race.
namespace qv {
namespace {

constexpr int kMenuScene = 0;
constexpr int kTutorialScene = 1;
constexpr int kHoldFrames = 20;  // a third of a second

enum class Steer { RightKey, LeftKey, StickRight, StickLeft };

struct SteerCase {
    const char* name;
    Steer input;
    float direction;  // +1 right, -1 left, as the player means it
};

void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }

void Hold(GameSession& s, Steer input, bool down) {
    switch (input) {
        case Steer::RightKey: s.input().InjectKey(KeyCode::RightArrow, down); break;
        case Steer::LeftKey: s.input().InjectKey(KeyCode::LeftArrow, down); break;
        case Steer::StickRight: s.input().InjectPadStick(0, down ? glm::vec2(1, 0) : glm::vec2(0)); break;
        case Steer::StickLeft: s.input().InjectPadStick(0, down ? glm::vec2(-0.8f, 0.1f) : glm::vec2(0)); break;
    }
}

// A one-player race without the autopilot: the desktop steering drives the player's car.
class PlayerRace {
public:
    explicit PlayerRace(bool mirror, uint64_t seed = 5) : session_({.seed = seed}) {
        const auto entry = gametest::FirstRace(mirror);
        if (!session_.ok() || !entry || !session_.Load(entry->index)) return;
        car_ = gametest::LaunchedPlayer(session_);
    }
    GameSession& session() { return session_; }
    CarController* car() const { return car_; }

private:
    GameSession session_;
    CarController* car_ = nullptr;
};

class Steering : public ::testing::TestWithParam<std::tuple<bool, SteerCase>> {};

// Holding a direction moves the car across the road that way, through the touch field; on a
// mirrored track the car's own lateral runs the other way round, as the steering is inverted.
// Letting go leaves the car where it is.
TEST_P(Steering, HoldingADirectionMovesTheCarAcross) {
    const auto [mirror, c] = GetParam();
    PlayerRace race(mirror);
    CarController* car = race.car();
    ASSERT_TRUE(car) << "the player's car never launched";
    GameSession& s = race.session();
    EXPECT_EQ(car->invertControls, mirror);
    const float before = car->carX();
    Hold(s, c.input, true);
    s.Frames(kHoldFrames);
    Hold(s, c.input, false);
    s.Frames(1);
    const float moved = car->carX() - before;
    const float expected = c.direction * (mirror ? -1.0f : 1.0f);
    EXPECT_GT(moved * expected, 1.0f) << "moved " << moved << " from " << before;
    EXPECT_FLOAT_EQ(car->container->localPosition.x, car->carX());
    const float released = car->carX();
    s.Frames(30);
    EXPECT_FLOAT_EQ(car->carX(), released);
}

const SteerCase kSteerCases[] = {
    {"RightArrow", Steer::RightKey, +1},
    {"LeftArrow", Steer::LeftKey, -1},
    {"StickRight", Steer::StickRight, +1},
    {"StickLeft", Steer::StickLeft, -1},
};

INSTANTIATE_TEST_SUITE_P(PlainAndMirrored, Steering,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kSteerCases)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param) ? "Mirrored_" : "Plain_") + std::get<1>(p.param).name;
                         });

// Holding both arrows, or the stick inside its dead zone, steers nowhere.
TEST(SteeringInput, BothArrowsOrASlightStickHoldTheLane) {
    PlayerRace race(false);
    CarController* car = race.car();
    ASSERT_TRUE(car);
    GameSession& s = race.session();
    const float before = car->carX();
    s.input().InjectKey(KeyCode::LeftArrow, true);
    s.input().InjectKey(KeyCode::RightArrow, true);
    s.Frames(kHoldFrames);
    s.input().InjectKey(KeyCode::LeftArrow, false);
    s.input().InjectKey(KeyCode::RightArrow, false);
    s.input().InjectPadStick(0, {0.2f, 0});
    s.Frames(kHoldFrames);
    s.input().InjectPadStick(0, {0, 0});
    s.Frames(1);
    EXPECT_FLOAT_EQ(car->carX(), before);
}

// What the player sees: steering right puts the car further right of the road's middle on the
// screen, through the chase camera the picture is drawn with, on the plain and the mirrored track.
class SteeringOnScreen : public ::testing::TestWithParam<bool> {};

float CarRightOfRoadOnScreen(const CarController& car) {
    const Camera* cam = car.cam;
    const float carX = cam->WorldToViewportPoint(car.container->position()).x;
    const float roadX = cam->WorldToViewportPoint(car.transform()->position()).x;
    return carX - roadX;
}

TEST_P(SteeringOnScreen, RightGoesRightOnTheScreen) {
    const bool mirror = GetParam();
    PlayerRace race(mirror);
    CarController* car = race.car();
    ASSERT_TRUE(car && car->cam);
    GameSession& s = race.session();
    const float before = CarRightOfRoadOnScreen(*car);
    Hold(s, Steer::RightKey, true);
    s.Frames(kHoldFrames);
    Hold(s, Steer::RightKey, false);
    s.Frames(1);
    EXPECT_GT(CarRightOfRoadOnScreen(*car), before + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(PlainAndMirrored, SteeringOnScreen, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Mirrored" : "Plain"; });

// The named buttons of the power-ups, on the keyboard and on pad 0.
struct ButtonCase {
    const char* name;
    std::function<void(InputSystem&, bool)> press;
    float meter;
    int boosts;  // counted by the press
    int megaBoosts;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

const ButtonCase kButtonCases[] = {
    {"SpaceFullMeter", [](InputSystem& in, bool d) { in.InjectKey(KeyCode::Space, d); }, 1.0f, 1, 1},
    {"WFullMeter", [](InputSystem& in, bool d) { in.InjectKey(KeyCode::W, d); }, 1.0f, 1, 1},
    {"PadSouthFullMeter", [](InputSystem& in, bool d) { in.InjectPadButton(0, GamepadButton::South, d); }, 1.0f, 1, 1},
    {"PadRightShoulderFullMeter",
     [](InputSystem& in, bool d) { in.InjectPadButton(0, GamepadButton::RightShoulder, d); }, 1.0f, 1, 1},
    {"SpaceHalfMeter", [](InputSystem& in, bool d) { in.InjectKey(KeyCode::Space, d); }, 0.5f, 1, 0},
    {"SpaceEmptyMeter", [](InputSystem& in, bool d) { in.InjectKey(KeyCode::Space, d); }, 0.0f, 0, 0},
    {"SpinKeyFullMeter", [](InputSystem& in, bool d) { in.InjectKey(KeyCode::Q, d); }, 1.0f, 0, 0},
    {"SecondPlayersBoostFullMeter", [](InputSystem& in, bool d) { in.InjectKey(KeyCode::Return, d); }, 1.0f, 0, 0},
};

class BoostButton : public ::testing::TestWithParam<ButtonCase> {};

// Waits out a boost the car may have picked up on its way.
bool WaitForNoBoost(GameSession& s, const CarController& car) {
    for (int k = 0; k < 60 * 10 && car.isBoost(); ++k) s.Frames(1);
    return !car.isBoost();
}

TEST_P(BoostButton, FiresTheMeter) {
    const ButtonCase& c = GetParam();
    PlayerRace race(false);
    CarController* car = race.car();
    ASSERT_TRUE(car);
    GameSession& s = race.session();
    ASSERT_TRUE(WaitForNoBoost(s, *car));
    RaceManager* rm = RaceManager::instance;
    const int boosts = rm->boostCount, megas = rm->megaBoostCount;
    car->boostAmt = c.meter;
    c.press(s.input(), true);
    s.Frames(1);
    c.press(s.input(), false);
    s.Frames(1);
    EXPECT_EQ(rm->boostCount - boosts, c.boosts);
    EXPECT_EQ(rm->megaBoostCount - megas, c.megaBoosts);
    EXPECT_EQ(car->isBoost(), c.boosts > 0);
    EXPECT_FLOAT_EQ(car->boostAmt, c.boosts > 0 ? 0.0f : c.meter);
    if (c.boosts > 0) {
        EXPECT_GT(car->boostSpeed(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Bindings, BoostButton, ::testing::ValuesIn(kButtonCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Holding the boost key fires once; a full meter while it is still held waits for a new press.
TEST(BoostButtonHeld, FiresOncePerPress) {
    PlayerRace race(false);
    CarController* car = race.car();
    ASSERT_TRUE(car);
    GameSession& s = race.session();
    ASSERT_TRUE(WaitForNoBoost(s, *car));
    RaceManager* rm = RaceManager::instance;
    const int boosts = rm->boostCount;
    car->boostAmt = 1;
    s.input().InjectKey(KeyCode::Space, true);
    s.Frames(1);
    ASSERT_TRUE(car->isBoost());
    ASSERT_TRUE(WaitForNoBoost(s, *car));
    car->boostAmt = 1;
    s.Frames(30);
    EXPECT_EQ(rm->boostCount - boosts, 1);
    EXPECT_FLOAT_EQ(car->boostAmt, 1.0f);
    s.input().InjectKey(KeyCode::Space, false);
    s.Frames(1);
    s.input().InjectKey(KeyCode::Space, true);
    s.Frames(1);
    EXPECT_EQ(rm->boostCount - boosts, 2);
    EXPECT_TRUE(car->isBoost());
}

// Counts what reaches the spin events.
class SpinListener : public Behaviour {
public:
    int heard = 0;
    void Listen(RacingControls& c) {
        c.OnSpinPressed.Add(this, &SpinListener::Heard);
        c.OnSpin2Pressed.Add(this, &SpinListener::Heard);
    }
    void Heard() { ++heard; }
};

// Spin does nothing to a car, so the race shows no spin button and no key or pad button raises
// it; the named buttons still reach whoever listens, for code that raises them.
TEST(SpinControl, IsNotShownNorBoundButItsEventsStillRaise) {
    PlayerRace race(false);
    ASSERT_TRUE(race.car());
    GameSession& s = race.session();
    s.Seconds(4);  // the race controls are up 3 s of real time after the launch
    constexpr const char* kButtons = "RaceScreen/Controls/MobileControls/SinglePlayer/";
    ASSERT_TRUE(gametest::WidgetCentre(s, std::string(kButtons) + "BoostButton"));
    EXPECT_FALSE(gametest::WidgetCentre(s, std::string(kButtons) + "SpinButton"));
    ASSERT_TRUE(RacingControls::instance);
    auto* listener = GameObject::Create("SpinListener")->AddComponent<SpinListener>();
    listener->Listen(*RacingControls::instance);
    const std::function<void(bool)> presses[] = {
        [&](bool d) { s.input().InjectKey(KeyCode::Q, d); },
        [&](bool d) { s.input().InjectKey(KeyCode::RightControl, d); },
        [&](bool d) { s.input().InjectKey(KeyCode::Keypad1, d); },
        [&](bool d) { s.input().InjectPadButton(0, GamepadButton::West, d); },
        [&](bool d) { s.input().InjectPadButton(1, GamepadButton::West, d); },
    };
    for (const auto& press : presses) {
        press(true);
        s.Frames(1);
        press(false);
        s.Frames(1);
    }
    EXPECT_EQ(listener->heard, 0);
    for (const char* name : {"Spin", "Spin2"}) {
        s.input().InjectButton(name, true);
        s.Frames(1);
        s.input().InjectButton(name, false);
    }
    EXPECT_EQ(listener->heard, 2);
    RacingControls::instance->OnSpinPressed.Remove(listener, &SpinListener::Heard);
    RacingControls::instance->OnSpin2Pressed.Remove(listener, &SpinListener::Heard);
}

// Leaving a race: the back button, the back key, or the tutorial's done button, mid-race; the
// menu comes back, and leaving the tutorial ends it for good.
enum class Leave { BackButton, BackKey, HomeButton };

struct LeaveCase {
    const char* name;
    bool tutorial;
    Leave way;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingTheRace : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingTheRace, EndsInTheMenu) {
    const LeaveCase& c = GetParam();
    const auto entry = gametest::FirstRace(false, c.tutorial);
    ASSERT_TRUE(entry);
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(s.Load(entry->index));
    ASSERT_TRUE(gametest::LaunchedPlayer(s, 0.2f));
    ASSERT_TRUE(SaveManager::instance);
    ASSERT_TRUE(SaveManager::instance->state->showTutorial);
    switch (c.way) {
        case Leave::BackButton:
        case Leave::HomeButton: {
            const auto at = gametest::WidgetCentre(s, c.way == Leave::BackButton ? "RaceScreen/BackButton"
                                                                                  : "RaceScreen/HomeButton");
            ASSERT_TRUE(at) << "no such button on the race screen";
            gametest::ClickAt(s, *at);
            break;
        }
        case Leave::BackKey:
            s.input().InjectKey(KeyCode::Escape, true);
            s.Frames(1);
            s.input().InjectKey(KeyCode::Escape, false);
            break;
    }
    ASSERT_TRUE(gametest::FramesUntilScene(s, kMenuScene));
    EXPECT_EQ(RaceManager::instance, nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    ASSERT_TRUE(SaveManager::instance);
    EXPECT_EQ(SaveManager::instance->state->showTutorial, !c.tutorial);
    // A newcomer who leaves an ordinary race is sent on to the tutorial, which is still due.
    s.Frames(30);
    EXPECT_EQ(gametest::ActiveIndex(s), c.tutorial ? kMenuScene : kTutorialScene);
}

const LeaveCase kLeaveCases[] = {
    {"RaceBackButton", false, Leave::BackButton},
    {"RaceBackKey", false, Leave::BackKey},
    {"TutorialBackButton", true, Leave::BackButton},
    {"TutorialBackKey", true, Leave::BackKey},
    {"TutorialDoneButton", true, Leave::HomeButton},
};

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheRace, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace qv
