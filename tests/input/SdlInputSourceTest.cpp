/*
 * Checks the translation from SDL events to input state by building events by hand and passing
 * them to SdlInputSource::Handle, with no SDL window or event queue. Handle feeds the InputSystem
 * it was given, and BeginFrame then makes the result readable as a frame. Where positions matter,
 * the drawable size is set first, because finger fractions and the flip to a bottom-left origin
 * both need it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"

namespace qv::test {
namespace {

// The event is zero-filled first, so fields not set here read as 0. SDL marks the extra key-downs
// of a held key with the repeat flag.
SDL_Event Key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // The same touch device for each finger, so only the finger id tells them apart.
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInput, KeysMapToTheGamesKeysAndTheBackKeyIsEscape) {
    // Two SDL keys lead to Escape, and the last row shows that a key without a counterpart gives
    // None.
    const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_s, KeyCode::S},          {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_SPACE, KeyCode::Space},  {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_1, KeyCode::Keypad1}, {SDLK_5, KeyCode::Alpha5},       {SDLK_F12, KeyCode::F12},
        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (auto [sym, key] : table) EXPECT_EQ(SdlInputSource::KeyFromSdl(sym), key) << "SDL key code " << sym;
}

TEST(SdlInput, KeyRepeatsDoNotPressAgain) {
    InputSystem input;
    SdlInputSource sdl(input);
    sdl.Handle(Key(SDLK_AC_BACK, true));
    input.BeginFrame(0);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    sdl.Handle(Key(SDLK_AC_BACK, true, true));
    sdl.Handle(Key(SDLK_AC_BACK, false));
    // A repeat that arrives after the release. If it counted as a press, the key would read as
    // held in the next frame.
    sdl.Handle(Key(SDLK_AC_BACK, true, true));
    input.BeginFrame(0);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
}

// SDL's fingers carry big ids and positions as fractions of the window from its top-left.
TEST(SdlInput, FingersGetSmallIdsAndPixelPositionsFromTheBottomLeft) {
    InputSystem input;
    input.SetDrawableSize({1000, 500});
    SdlInputSource sdl(input);
    sdl.Handle(Finger(SDL_FINGERDOWN, 90210, 0.25f, 0.1f));
    sdl.Handle(Finger(SDL_FINGERDOWN, 31337, 0.75f, 0.5f));
    input.BeginFrame(0);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    // 0.25 * 1000 = 250 across; 0.1 down from the top is 0.9 up from the bottom, so 0.9 * 500 =
    // 450.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(250, 450));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    sdl.Handle(Finger(SDL_FINGERUP, 90210, 0.25f, 0.1f));
    input.BeginFrame(0);
    // Finger 31337 is still down and keeps id 1, so the lowest free id is 0.
    sdl.Handle(Finger(SDL_FINGERDOWN, 555, 0.5f, 0.5f));
    input.BeginFrame(0);
    Touch newest{};
    // Looked up by phase, because the place in the list need not match the finger id and the older
    // finger is still listed.
    for (int i = 0; i < input.touchCount(); ++i) {
        if (input.GetTouch(i).phase == TouchPhase::Began) newest = input.GetTouch(i);
    }
    EXPECT_EQ(newest.fingerId, 0) << "the freed id is given out again";
}

TEST(SdlInput, TheMouseButIgnoresTouchesPosingAsTheMouse) {
    InputSystem input;
    input.SetDrawableSize({800, 600});
    SdlInputSource sdl(input);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 50;
    sdl.Handle(down);
    // The same press under the id SDL gives to mouse events made from touches. Were it let
    // through, there would be a second event at x = 700.
    SDL_Event fake = down;
    fake.button.which = SDL_TOUCH_MOUSEID;
    fake.button.x = 700;
    sdl.Handle(fake);
    input.BeginFrame(0);
    ASSERT_EQ(input.pointerEvents().size(), 1u);
    // The centre of the pixel, counted from the bottom left: 100 + 0.5 across, and 600 - (50 +
    // 0.5) = 549.5 up.
    EXPECT_EQ(input.pointerEvents()[0].position, glm::vec2(100.5f, 549.5f));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
}

TEST(SdlInput, QuitIsSeen) {
    InputSystem input;
    SdlInputSource sdl(input);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    sdl.Handle(quit);
    // Seen at once, with no BeginFrame in between.
    EXPECT_TRUE(input.quitRequested());
}

// Heard through Input::focusChanged, as the game's pause hears it.
class FocusLog {
public:
    void Heard(bool focused) { changes.push_back(focused); }
    std::vector<bool> changes;
};

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Focus and the background arrive as one notification, once per change and at the frame's
// start; a loss and a return between two frames cancel out.
TEST(SdlInput, FocusAndTheBackgroundBecomeOneNotification) {
    InputSystem input;
    SdlInputSource sdl(input);
    FocusLog log;
    // The listener is a local object held by address, so it is removed again before the test ends.
    Input::focusChanged().Add(&log, &FocusLog::Heard);
    sdl.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(log.changes.empty()) << "told at the next frame";
    input.BeginFrame(1.0f / 60);
    // Minimizing while focus is already lost is no change, so the list gets no second false.
    sdl.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    input.BeginFrame(1.0f / 60);
    EXPECT_FALSE(Input::hasFocus());
    // Coming to the foreground is enough to restore focus, without a focus event of the window.
    sdl.Handle(App(SDL_APP_DIDENTERFOREGROUND));
    input.BeginFrame(1.0f / 60);
    sdl.Handle(App(SDL_APP_WILLENTERBACKGROUND));
    // Undoes the loss just before it. The frame ends up focused as it began, so nobody is told.
    sdl.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    input.BeginFrame(1.0f / 60);
    Input::focusChanged().Remove(&log, &FocusLog::Heard);
    EXPECT_EQ(log.changes, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace qv::test
