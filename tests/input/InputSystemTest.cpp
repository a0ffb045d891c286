#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace qv::test {
namespace {

constexpr float kStep = 1.0f / 60.0f;

TEST(VirtualButtons, HeldForManyFramesGoesDownOnceAndAgainAfterARelease) {
    InputSystem input;
    std::vector<int> downFrames, upFrames;
    auto frame = [&](int i) {
        input.BeginFrame(kStep);
        if (Input::GetButtonDown("Boost")) downFrames.push_back(i);
        if (Input::GetButtonUp("Boost")) upFrames.push_back(i);
    };
    input.InjectKey(KeyCode::Space, true);
    for (int i = 0; i < 10; ++i) {
        frame(i);
        EXPECT_TRUE(Input::GetButton("Boost")) << i;
    }
    input.InjectKey(KeyCode::Space, false);
    frame(10);
    EXPECT_FALSE(Input::GetButton("Boost"));
    frame(11);
    input.InjectKey(KeyCode::Space, true);
    for (int i = 12; i < 15; ++i) frame(i);
    EXPECT_EQ(downFrames, (std::vector<int>{0, 12}));
    EXPECT_EQ(upFrames, (std::vector<int>{10}));
}

TEST(VirtualButtons, ATapBetweenTwoFramesStillGoesDownAndUp) {
    InputSystem input;
    input.InjectKey(KeyCode::E, true);
    input.InjectKey(KeyCode::E, false);
    input.BeginFrame(kStep);
    EXPECT_TRUE(input.GetButtonDown("Powerplay"));
    EXPECT_TRUE(input.GetButtonUp("Powerplay"));
    EXPECT_FALSE(input.GetButton("Powerplay"));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::E));
    input.BeginFrame(kStep);
    EXPECT_FALSE(input.GetButtonDown("Powerplay"));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::E));
}

TEST(VirtualButtons, ASecondKeyOfAHeldButtonDoesNotPressItAgain) {
    InputSystem input;
    input.InjectKey(KeyCode::Space, true);
    input.BeginFrame(kStep);
    input.InjectKey(KeyCode::W, true);
    input.BeginFrame(kStep);
    EXPECT_FALSE(input.GetButtonDown("Boost"));
    input.InjectKey(KeyCode::Space, false);
    input.BeginFrame(kStep);
    EXPECT_TRUE(input.GetButton("Boost")) << "W still holds it";
    EXPECT_FALSE(input.GetButtonUp("Boost"));
}

struct Binding {
    const char* what;
    KeyCode key;
    int pad;
    GamepadButton padButton;
    const char* button;
};

// Each key and pad button presses its player's button and nothing else. Spin does nothing to a
// car, so the keys and pad buttons once spent on it press nothing at all.
TEST(VirtualButtons, KeysAndPadsOfBothPlayers) {
    const char* names[] = {"Spin", "Boost", "Powerplay", "Spin2", "Boost2", "Powerplay2"};
    const Binding table[] = {
        {"Q", KeyCode::Q, -1, GamepadButton::Count, ""},
        {"Space", KeyCode::Space, -1, GamepadButton::Count, "Boost"},
        {"E", KeyCode::E, -1, GamepadButton::Count, "Powerplay"},
        {"Left Shift", KeyCode::LeftShift, -1, GamepadButton::Count, "Powerplay"},
        {"Right Ctrl", KeyCode::RightControl, -1, GamepadButton::Count, ""},
        {"Keypad 1", KeyCode::Keypad1, -1, GamepadButton::Count, ""},
        {"Return", KeyCode::Return, -1, GamepadButton::Count, "Boost2"},
        {"Keypad 0", KeyCode::Keypad0, -1, GamepadButton::Count, "Boost2"},
        {"Right Shift", KeyCode::RightShift, -1, GamepadButton::Count, "Powerplay2"},
        {"pad 0 West", KeyCode::None, 0, GamepadButton::West, ""},
        {"pad 0 South", KeyCode::None, 0, GamepadButton::South, "Boost"},
        {"pad 0 East", KeyCode::None, 0, GamepadButton::East, "Powerplay"},
        {"pad 1 West", KeyCode::None, 1, GamepadButton::West, ""},
        {"pad 1 South", KeyCode::None, 1, GamepadButton::South, "Boost2"},
        {"pad 1 East", KeyCode::None, 1, GamepadButton::East, "Powerplay2"},
    };
    for (const Binding& b : table) {
        InputSystem input;
        if (b.pad < 0) {
            input.InjectKey(b.key, true);
        } else {
            input.InjectPadButton(b.pad, b.padButton, true);
        }
        input.BeginFrame(kStep);
        for (const char* name : names) {
            EXPECT_EQ(input.GetButtonDown(name), std::string(name) == b.button) << b.what << " / " << name;
        }
    }
}

TEST(VirtualButtons, InjectedByNameAndUnknownNamesAreNeverDown) {
    InputSystem input;
    auto quiet = Log::SetSink([](LogLevel, std::string_view) {});
    input.InjectButton("Powerplay2", true);
    input.BeginFrame(kStep);
    EXPECT_TRUE(input.GetButtonDown("Powerplay2"));
    EXPECT_FALSE(input.GetButtonDown("Powerplay"));
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    Log::SetSink(quiet);
}

TEST(Keys, EscapeAndSGoDownOnceWhileHeld) {
    InputSystem input;
    input.InjectKey(KeyCode::Escape, true);
    input.InjectKey(KeyCode::S, true);
    input.BeginFrame(kStep);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
    input.BeginFrame(kStep);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::S));
}

TEST(Tilt, ArrowKeysTiltSmoothlyAndLevelOutWhenLetGo) {
    InputSystem input;
    input.BeginFrame(kStep);
    EXPECT_EQ(Input::acceleration(), glm::vec3(0, 0, -1)) << "a desktop lies flat";
    input.InjectKey(KeyCode::RightArrow, true);
    input.BeginFrame(kStep);
    EXPECT_NEAR(Input::acceleration().x, 4.0f / 60.0f, 1e-4) << "not at once";
    for (int i = 0; i < 14; ++i) input.BeginFrame(kStep);
    EXPECT_NEAR(Input::acceleration().x, 1.0f, 1e-4) << "full tilt after a quarter second";
    EXPECT_NEAR(Input::acceleration().z, 0.0f, 1e-3);
    input.InjectKey(KeyCode::RightArrow, false);
    input.InjectKey(KeyCode::UpArrow, true);
    for (int i = 0; i < 30; ++i) input.BeginFrame(kStep);
    EXPECT_NEAR(Input::acceleration().x, 0.0f, 1e-4);
    EXPECT_NEAR(Input::acceleration().y, 1.0f, 1e-4);
}

TEST(Tilt, ThePadStickTiltsAndARealAccelerometerWins) {
    InputSystem input;
    input.InjectPadStick(0, {-1, 0});
    for (int i = 0; i < 30; ++i) input.BeginFrame(kStep);
    EXPECT_NEAR(input.acceleration().x, -1.0f, 1e-4);
    input.InjectAcceleration({0.25f, -0.5f, -0.8f});
    input.InjectKey(KeyCode::RightArrow, true);
    input.BeginFrame(kStep);
    EXPECT_EQ(input.acceleration(), glm::vec3(0.25f, -0.5f, -0.8f));
}

TEST(Touches, PhasesFollowTheFingerAndATapShowsBeganThenEnded) {
    InputSystem input;
    input.InjectTouch(0, TouchPhase::Began, {100, 200});
    input.BeginFrame(kStep);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame(kStep);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input.InjectTouch(0, TouchPhase::Moved, {110, 195});
    input.InjectTouch(1, TouchPhase::Began, {500, 500});
    input.InjectTouch(1, TouchPhase::Ended, {500, 500});
    input.BeginFrame(kStep);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, -5));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began) << "a tap is seen going down";
    input.InjectTouch(0, TouchPhase::Ended, {110, 195});
    input.BeginFrame(kStep);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    input.BeginFrame(kStep);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
}

TEST(Pointers, EventsKeepTheirOrderWithinAFrame) {
    InputSystem input;
    input.InjectMouse({10, 20}, true);
    input.InjectTouch(3, TouchPhase::Began, {50, 60});
    input.InjectMouse({15, 25}, true);
    input.InjectMouse({15, 25}, false);
    input.BeginFrame(kStep);
    const std::vector<PointerInput>& e = input.pointerEvents();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].action, PointerAction::Down);
    EXPECT_EQ(e[0].pointerId, kMousePointerId);
    EXPECT_EQ(e[1].pointerId, 3);
    EXPECT_EQ(e[2].action, PointerAction::Move);
    EXPECT_EQ(e[3].action, PointerAction::Up);
    EXPECT_EQ(e[3].position, glm::vec2(15, 25));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(15, 25));
    input.BeginFrame(kStep);
    EXPECT_TRUE(input.pointerEvents().empty());
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST(Window, QuitAndResizeAreSeen) {
    InputSystem input;
    input.SetDrawableSize({1280, 720});
    input.InjectQuit();
    input.BeginFrame(kStep);
    EXPECT_TRUE(Input::quitRequested());
    EXPECT_TRUE(input.resizedThisFrame());
    EXPECT_EQ(Input::drawableSize(), glm::ivec2(1280, 720));
    input.BeginFrame(kStep);
    EXPECT_FALSE(input.resizedThisFrame());
}

TEST(Window, LosingFocusLetsGoOfEverything) {
    InputSystem input;
    input.InjectKey(KeyCode::Space, true);
    input.InjectTouch(0, TouchPhase::Began, {1, 1});
    input.BeginFrame(kStep);
    input.ReleaseAll();
    input.BeginFrame(kStep);
    EXPECT_FALSE(input.GetButton("Boost"));
    EXPECT_TRUE(input.GetButtonUp("Boost"));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace qv::test
