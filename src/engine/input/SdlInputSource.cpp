/*
 * Feeds an InputSystem from SDL: Poll drains SDL's event queue, and Handle passes each event it
 * knows to code that turns it into Inject calls. On the way SDL's key codes, finger ids, pad ids
 * and top-left coordinates become the engine's keys, small numbers and bottom-left pixels.
 * fingers_ and pads_ remember which small number an SDL id was given, until the finger lifts or
 * the pad is removed. OpenDevices starts the SDL subsystems for pads and sensors. What Poll
 * injects becomes the frame's state at the next InputSystem::BeginFrame.
 */
#include "engine/input/SdlInputSource.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlLibrary.h"

namespace qv {

namespace {

// SDL names the face buttons by their Xbox letters, the engine by position. A button without a
// counterpart gives Count, which InjectPadButton ignores.
GamepadButton PadButtonFromSdl(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
        default: return GamepadButton::Count;
    }
}

// Right only where KeyCode and SDL list the keys in the same unbroken order, as from A to Z.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

KeyCode NamedKeyFromSdl(int32_t k) {
    switch (k) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        // InjectKey ignores None, so callers need not check for unmapped keys.
        default: return KeyCode::None;
    }
}

}  // namespace

// A window comes from SDL, so with one SDL is loaded already.
SdlInputSource::SdlInputSource(InputSystem& input, SDL_Window* window)
    : input_(input), window_(window), sdl_(SdlLibrary::IfLoaded()) {
    // Gives the system the window's real size before the first event; without a window it keeps
    // the size it had.
    RefreshDrawableSize();
}

SdlInputSource::~SdlInputSource() {
    if (!sdl_) return;
    // Pads and the sensor are closed before the subsystems they belong to are shut down.
    for (auto& [id, pad] : pads_) sdl_->GameControllerClose(pad.second);
    if (accelerometer_) sdl_->SensorClose(accelerometer_);
    // SDL counts the starts of a subsystem, so only a start that succeeded may be paired with a
    // quit.
    if (subsystemsStarted_) sdl_->QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void SdlInputSource::OpenDevices() {
    std::string problem;
    if (!sdl_) sdl_ = SdlLibrary::Load(&problem);
    if (!sdl_ || sdl_->InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        // Without SDL there is no GetError to call, so the loader's own message is used. A failure
        // here costs only pads and sensors; Poll still works if SDL is loaded.
        Log::Warning("input: no game pads or sensors: " + (sdl_ ? std::string(sdl_->GetError()) : problem));
        return;
    }
    subsystemsStarted_ = true;
    // Stops at the first accelerometer that opens; if one fails to open, the next is tried.
    for (int i = 0; i < sdl_->NumSensors() && !accelerometer_; ++i) {
        if (sdl_->SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = sdl_->SensorOpen(i);
    }
    // Pads already plugged in arrive as device-added events.
}

void SdlInputSource::Poll() {
    if (!sdl_) return;
    SDL_Event e;
    while (sdl_->PollEvent(&e)) Handle(e);
}

void SdlInputSource::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(e); break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleMouse(e); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(e); break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: HandleController(e); break;
        case SDL_SENSORUPDATE:
            // SDL reports m/s² with gravity pointing away from the ground; the game reads g the
            // other way round, so a phone lying flat gives z = -1.
            if (accelerometer_ && e.sensor.which == sdl_->SensorGetInstanceID(accelerometer_)) {
                const float* d = e.sensor.data;
                input_.InjectAcceleration(-glm::vec3(d[0], d[1], d[2]) / SDL_STANDARD_GRAVITY);
            }
            break;
        case SDL_WINDOWEVENT: HandleWindow(e); break;
        // A phone reports leaving and returning to the app this way; the game sees it as a change
        // of focus, as with a desktop window.
        case SDL_APP_WILLENTERBACKGROUND: input_.InjectFocus(false); break;
        case SDL_APP_DIDENTERFOREGROUND: input_.InjectFocus(true); break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: input_.InjectQuit(); break;
        default: break;
    }
}

KeyCode SdlInputSource::KeyFromSdl(int32_t k) {
    // SDL uses the small letter's character code for a letter key: "c" minus "a" is 2, and A plus
    // 2 is C.
    if (k >= SDLK_a && k <= SDLK_z) return Offset(KeyCode::A, k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return Offset(KeyCode::Alpha0, k - SDLK_0);
    // SDL's keypad codes run from 1 to 9 and then 0, while KeyCode puts Keypad0 first, so zero is
    // left to NamedKeyFromSdl.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return Offset(KeyCode::Keypad1, k - SDLK_KP_1);
    if (k >= SDLK_F1 && k <= SDLK_F12) return Offset(KeyCode::F1, k - SDLK_F1);
    return NamedKeyFromSdl(k);
}

void SdlInputSource::HandleKey(const SDL_Event& e) {
    // A held key keeps sending KEYDOWN events; these repeats are not new presses.
    if (e.key.repeat) return;
    input_.InjectKey(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
}

void SdlInputSource::HandleMouse(const SDL_Event& e) {
    // Touches also arrive as pretend mouse events; they are handled as touches only.
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which != SDL_TOUCH_MOUSEID) input_.InjectMouseMove(MouseToPixels(e.motion.x, e.motion.y));
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID) return;
    // Numbered as InjectMouseButton expects. Other buttons become -1, which it ignores.
    const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
    // Sent before the button, because the press is placed at the last known mouse position.
    input_.InjectMouseMove(MouseToPixels(e.button.x, e.button.y));
    input_.InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
}

// SDL's finger ids are large and arbitrary; the game gets the smallest id not in use.
void SdlInputSource::HandleFinger(const SDL_Event& e) {
    // A finger id need only be unique on its own touch device, so the key holds both.
    const auto key = std::make_pair(static_cast<int64_t>(e.tfinger.touchId), static_cast<int64_t>(e.tfinger.fingerId));
    const glm::ivec2 size = input_.drawableSize();
    // SDL gives finger positions from 0 to 1 with y down. On 1920 x 1080, (0.25, 0.25) becomes
    // (480, 810).
    const glm::vec2 pos(e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y);
    if (e.type == SDL_FINGERDOWN) {
        // With ids 0 and 2 in use, a new finger gets 1.
        int id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
        fingers_[key] = id;
        input_.InjectTouch(id, TouchPhase::Began, pos);
        return;
    }
    auto it = fingers_.find(key);
    if (it == fingers_.end()) return;
    input_.InjectTouch(it->second, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, pos);
    // The id is free again at once. If a new finger takes it before the next frame, ApplyTouch
    // replaces the ended touch with the new one.
    if (e.type == SDL_FINGERUP) fingers_.erase(it);
}

void SdlInputSource::HandleController(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // Here `which` is a device index, while in the other controller events it is an instance
        // id; AddController finds the one from the other.
        AddController(e.cdevice.which);
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        RemoveController(e.cdevice.which);
    } else if (e.type == SDL_CONTROLLERAXISMOTION) {
        const int pad = PadOf(e.caxis.which);
        auto it = pads_.find(e.caxis.which);
        if (pad < 0 || it == pads_.end()) return;
        SDL_GameController* gc = it->second.second;
        // An event for one axis reads both, since InjectPadStick takes the whole vector. SDL's y
        // grows downward, hence the minus sign. The axis minimum of -32768 comes out just past 1
        // in size and is clamped by InjectPadStick.
        const float x = sdl_->GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
        const float y = -sdl_->GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
        input_.InjectPadStick(pad, glm::vec2(x, y));
    } else {
        const int pad = PadOf(e.cbutton.which);
        if (pad >= 0) input_.InjectPadButton(pad, PadButtonFromSdl(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
    }
}

void SdlInputSource::HandleWindow(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL may send both events for one resize; the second brings an unchanged size, which
        // SetDrawableSize ignores.
        case SDL_WINDOWEVENT_RESIZED: RefreshDrawableSize(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // Once the focus is gone the key-up events may go to another window, and keys held now
            // would stay held.
            input_.ReleaseAll();
            input_.InjectFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: input_.InjectFocus(true); break;
        case SDL_WINDOWEVENT_CLOSE: input_.InjectQuit(); break;
        default: break;
    }
}

void SdlInputSource::AddController(int deviceIndex) {
    if (!sdl_) return;
    SDL_GameController* gc = sdl_->GameControllerOpen(deviceIndex);
    if (!gc) return;
    // Device indices shift as pads come and go. The instance id stays the same while the pad is
    // plugged in, so pads_ is keyed by it.
    const int32_t id = sdl_->JoystickInstanceID(sdl_->GameControllerGetJoystick(gc));
    if (pads_.count(id)) {
        sdl_->GameControllerClose(gc);  // already open; SDL's reference count keeps it alive
        return;
    }
    // The lowest free number: if pad 0 is pulled out while pad 1 stays, the next pad becomes 0 and
    // pad 1 keeps its player.
    int pad = 0;
    while (std::any_of(pads_.begin(), pads_.end(), [&](const auto& p) { return p.second.first == pad; })) ++pad;
    // A fifth pad is closed again and gets no entry in pads_, so PadOf gives -1 for its events and
    // they are dropped.
    if (pad >= kMaxGamepads) {
        sdl_->GameControllerClose(gc);
        return;
    }
    pads_[id] = {pad, gc};
    Log::Info("input: pad " + std::to_string(pad) + ": " + (sdl_->GameControllerName(gc) ? sdl_->GameControllerName(gc) : "?"));
}

void SdlInputSource::RemoveController(int32_t instanceId) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    // Lets go of whatever the pad was holding, so a button down at the moment of unplugging does
    // not stay held. It needs the pad number, so it comes before the erase.
    input_.ReleasePad(it->second.first);
    sdl_->GameControllerClose(it->second.second);
    pads_.erase(it);
}

int SdlInputSource::PadOf(int32_t instanceId) const {
    auto it = pads_.find(instanceId);
    return it == pads_.end() ? -1 : it->second.first;
}

glm::vec2 SdlInputSource::MouseToPixels(int x, int y) const {
    const glm::ivec2 drawable = input_.drawableSize();
    glm::vec2 scale(1);
    if (window_ && sdl_) {
        int w = 0, h = 0;
        sdl_->GetWindowSize(window_, &w, &h);
        // Mouse positions come in window units, which on a high-density screen can be larger than
        // a pixel. A window without a size leaves the scale at 1.
        if (w > 0 && h > 0) scale = glm::vec2(drawable) / glm::vec2(w, h);
    }
    // The half aims at the middle of the unit, and y is turned to point up. With a 960 x 540
    // window on 1920 x 1080 pixels the scale is 2, so (0, 0) becomes (1, 1079).
    return glm::vec2((x + 0.5f) * scale.x, drawable.y - (y + 0.5f) * scale.y);
}

void SdlInputSource::RefreshDrawableSize() {
    if (!window_ || !sdl_) return;
    int w = 0, h = 0;
    sdl_->GL_GetDrawableSize(window_, &w, &h);
    // Falls back to the window's own size; if that is empty too, SetDrawableSize ignores it and
    // the last good size stays.
    if (w <= 0 || h <= 0) sdl_->GetWindowSize(window_, &w, &h);
    input_.SetDrawableSize({w, h});
}

}  // namespace qv
