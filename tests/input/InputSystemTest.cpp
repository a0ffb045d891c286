/*
 * Drives an InputSystem with no window or device: a test injects raw key, pad, touch, mouse or
 * window events, calls BeginFrame to turn what has arrived into one frame's state, then reads that
 * state back. Down and up edges last a single frame, so the order of injections, BeginFrame calls
 * and checks is the substance of each case. Some checks read through the static Input functions
 * and others through the object; both answer for the one system the test has built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace qv::test {
namespace {

// The tilt tests depend on this length: 15 steps of it make a quarter of a second.
constexpr float kStep = 1.0f / 60.0f;

// A system starts with no named buttons; these stand for a game's.
void BindTestButtons(InputSystem& input) {
    // Two keys, so that one can be let go while the other still holds the button. "Fire" has just
    // one key and no pad button.
    input.bindings().Set({"Jump", {KeyCode::Space, KeyCode::W}, {{0, GamepadButton::South}}});
    input.bindings().Set({"Fire", {KeyCode::Q}, {}});
}

TEST(VirtualButtons, HeldForManyFramesGoesDownOnceAndAgainAfterARelease) {
    InputSystem input;
    BindTestButtons(input);
    std::vector<int> downFrames, upFrames;
    // Notes the frame number of each edge, so the lists check both how many edges there were and
    // when they came.
    auto frame = [&](int i) {
        input.BeginFrame(kStep);
        if (Input::GetButtonDown("Jump")) downFrames.push_back(i);
        if (Input::GetButtonUp("Jump")) upFrames.push_back(i);
    };
    // Injected once. The key stays held from frame to frame until a release is injected.
    input.InjectKey(KeyCode::Space, true);
    for (int i = 0; i < 10; ++i) {
        frame(i);
        EXPECT_TRUE(Input::GetButton("Jump")) << i;
    }
    // The release arrives before frame 10, so the up edge belongs to that frame, and frame 11 adds
    // to neither list.
    input.InjectKey(KeyCode::Space, false);
    frame(10);
    EXPECT_FALSE(Input::GetButton("Jump"));
    frame(11);
    // Seen first in frame 12; frames 13 and 14 only hold the key, hence {0, 12}.
    input.InjectKey(KeyCode::Space, true);
    for (int i = 12; i < 15; ++i) frame(i);
    EXPECT_EQ(downFrames, (std::vector<int>{0, 12}));
    EXPECT_EQ(upFrames, (std::vector<int>{10}));
}

TEST(VirtualButtons, ATapBetweenTwoFramesStillGoesDownAndUp) {
    InputSystem input;
    BindTestButtons(input);
    input.InjectKey(KeyCode::Q, true);
    // Both events come before the frame, so the key is already up when the frame is read.
    // Comparing held states between frames would see no change, so the edges have to come from the
    // events themselves.
    input.InjectKey(KeyCode::Q, false);
    input.BeginFrame(kStep);
    EXPECT_TRUE(input.GetButtonDown("Fire"));
    EXPECT_TRUE(input.GetButtonUp("Fire"));
    EXPECT_FALSE(input.GetButton("Fire"));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Q));
    // A frame without events drops the edges of the tap.
    input.BeginFrame(kStep);
    EXPECT_FALSE(input.GetButtonDown("Fire"));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Q));
}

TEST(VirtualButtons, ASecondKeyOfAHeldButtonDoesNotPressItAgain) {
    InputSystem input;
    BindTestButtons(input);
    input.InjectKey(KeyCode::Space, true);
    input.BeginFrame(kStep);
    // The button is already held by Space, so a second key joining in makes no new down edge.
    input.InjectKey(KeyCode::W, true);
    input.BeginFrame(kStep);
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    // W keeps the button held; the up edge waits until no key of it is down.
    input.InjectKey(KeyCode::Space, false);
    input.BeginFrame(kStep);
    EXPECT_TRUE(input.GetButton("Jump")) << "W still holds it";
    EXPECT_FALSE(input.GetButtonUp("Jump"));
}

// A name with no keys behind it still goes down when pressed by name (a test, a script).
TEST(VirtualButtons, InjectedByNameWithOrWithoutKeysAndUnknownNamesAreNeverDown) {
    InputSystem input;
    BindTestButtons(input);
    // What SetSink returns is handed back to it on the last line, so the log is quiet for this
    // test alone.
    auto quiet = Log::SetSink([](LogLevel, std::string_view) {});
    input.InjectButton("Fire", true);
    input.InjectButton("Dash", true);
    input.BeginFrame(kStep);
    EXPECT_TRUE(input.GetButtonDown("Fire"));
    EXPECT_TRUE(input.GetButtonDown("Dash"));
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    // Neither bound nor injected: asking for it answers false and does not fail.
    EXPECT_FALSE(input.GetButtonDown("Crouch"));
    Log::SetSink(quiet);
}

TEST(Keys, EscapeAndSGoDownOnceWhileHeld) {
    InputSystem input;
    input.InjectKey(KeyCode::Escape, true);
    input.InjectKey(KeyCode::S, true);
    input.BeginFrame(kStep);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
    // No release came in between, so the down edge ends although both keys are still held.
    input.BeginFrame(kStep);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::S));
}

TEST(Tilt, ArrowKeysTiltSmoothlyAndLevelOutWhenLetGo) {
    InputSystem input;
    // A first frame without input shows the resting value, with the whole pull on -z.
    input.BeginFrame(kStep);
    EXPECT_EQ(Input::acceleration(), glm::vec3(0, 0, -1)) << "a desktop lies flat";
    input.InjectKey(KeyCode::RightArrow, true);
    input.BeginFrame(kStep);
    // The tilt moves by 4 a second, so one step of 1/60 s gives 4/60, about 0.067.
    EXPECT_NEAR(Input::acceleration().x, 4.0f / 60.0f, 1e-4) << "not at once";
    // Fourteen more steps make 15 in all, and 15 * 4/60 = 1. By then z has gone from -1 to 0, as
    // the pull lies wholly along x.
    for (int i = 0; i < 14; ++i) input.BeginFrame(kStep);
    EXPECT_NEAR(Input::acceleration().x, 1.0f, 1e-4) << "full tilt after a quarter second";
    EXPECT_NEAR(Input::acceleration().z, 0.0f, 1e-3);
    input.InjectKey(KeyCode::RightArrow, false);
    input.InjectKey(KeyCode::UpArrow, true);
    // Half a second, twice what the full tilt along x took, so x has time to level out while y
    // fills.
    for (int i = 0; i < 30; ++i) input.BeginFrame(kStep);
    EXPECT_NEAR(Input::acceleration().x, 0.0f, 1e-4);
    EXPECT_NEAR(Input::acceleration().y, 1.0f, 1e-4);
}

TEST(Tilt, ThePadStickTiltsAndARealAccelerometerWins) {
    InputSystem input;
    // Set once and kept: the stick stays fully left through all the frames that follow.
    input.InjectPadStick(0, {-1, 0});
    for (int i = 0; i < 30; ++i) input.BeginFrame(kStep);
    EXPECT_NEAR(input.acceleration().x, -1.0f, 1e-4);
    // The stick is still held left and an arrow key is pressed as well, yet the reading comes
    // through unchanged and without smoothing, hence the exact comparison.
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
    // A finger that sends nothing still counts as a touch and turns Stationary.
    input.BeginFrame(kStep);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input.InjectTouch(0, TouchPhase::Moved, {110, 195});
    input.InjectTouch(1, TouchPhase::Began, {500, 500});
    // Finger 1 begins and ends before the same frame. Its end is kept back for the next frame, so
    // a reader that polls once a frame sees both phases.
    input.InjectTouch(1, TouchPhase::Ended, {500, 500});
    input.BeginFrame(kStep);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Measured from the position of the last frame: (110 - 100, 195 - 200).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, -5));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began) << "a tap is seen going down";
    input.InjectTouch(0, TouchPhase::Ended, {110, 195});
    input.BeginFrame(kStep);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // No new event came for finger 1; this is the end kept back from the frame before.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    input.BeginFrame(kStep);
    EXPECT_EQ(Input::touchCount(), 0);
    // An index past the count gives a touch with finger id -1, not an error.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
}

TEST(Pointers, EventsKeepTheirOrderWithinAFrame) {
    InputSystem input;
    input.InjectMouse({10, 20}, true);
    input.InjectTouch(3, TouchPhase::Began, {50, 60});
    // The button is still down at a new place, so this becomes a Move and not a second Down.
    input.InjectMouse({15, 25}, true);
    input.InjectMouse({15, 25}, false);
    input.BeginFrame(kStep);
    const std::vector<PointerInput>& e = input.pointerEvents();
    // Mouse and touch share one list in order of arrival; the finger stays between the two mouse
    // events around it.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].action, PointerAction::Down);
    EXPECT_EQ(e[0].pointerId, kMousePointerId);
    EXPECT_EQ(e[1].pointerId, 3);
    EXPECT_EQ(e[2].action, PointerAction::Move);
    EXPECT_EQ(e[3].action, PointerAction::Up);
    EXPECT_EQ(e[3].position, glm::vec2(15, 25));
    // Pressed and released within one frame, so both edges show while the button reads as up.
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
    // The first size given counts as a resize too, and the flag lasts for one frame.
    EXPECT_TRUE(input.resizedThisFrame());
    EXPECT_EQ(Input::drawableSize(), glm::ivec2(1280, 720));
    input.BeginFrame(kStep);
    EXPECT_FALSE(input.resizedThisFrame());
}

TEST(Window, LosingFocusLetsGoOfEverything) {
    InputSystem input;
    BindTestButtons(input);
    input.InjectKey(KeyCode::Space, true);
    input.InjectTouch(0, TouchPhase::Began, {1, 1});
    input.BeginFrame(kStep);
    // Works as a release of whatever is held: the next frame gives the button its up edge, and the
    // touch ends as Canceled, so it can be told from a finger that was lifted.
    input.ReleaseAll();
    input.BeginFrame(kStep);
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace qv::test
