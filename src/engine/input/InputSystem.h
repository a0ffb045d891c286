#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/ButtonBindings.h"
#include "engine/input/ButtonEdge.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerInput.h"
#include "engine/input/Touch.h"

namespace qv {

// The input state of one frame. Devices (SdlInputSource) and tests feed it between frames through
// the Inject calls; BeginFrame, run once at the start of each frame (FrameHook::PlatformEvents),
// turns what arrived into the frame's state, which stays fixed until the next BeginFrame.
// `Input` is the game's read-only view of the current system.
//
// Positions are drawable pixels with the origin at the bottom-left corner, y up.
class InputSystem {
public:
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The first system made becomes current until it is destroyed.
    static InputSystem* current() { return current_; }

    void BeginFrame();  // uses Time::unscaledDeltaTime for the smoothed tilt
    void BeginFrame(float realDeltaSeconds);

    // Feeding, between frames.
    void InjectKey(KeyCode key, bool down);
    void InjectButton(std::string_view name, bool down);
    void InjectPadButton(int pad, GamepadButton button, bool down);
    void InjectPadStick(int pad, glm::vec2 leftStick);  // x right, y up, each -1..1
    void ReleasePad(int pad);
    // fingerId is the touch's small id; positions as above.
    void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void InjectMouse(glm::vec2 position, bool leftButtonDown);
    void InjectMouseMove(glm::vec2 position);
    void InjectMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
    // A reading of the accelerometer, in g (a phone lying flat reads (0, 0, -1)). Once a reading
    // has come, the keyboard and pad no longer tilt.
    void InjectAcceleration(glm::vec3 g);
    void InjectQuit() { quitRequested_ = true; }
    // The window gained or lost the focus, or the app came back from or went to the background.
    // The next BeginFrame tells Input::focusChanged() when the state differs from the last one.
    void InjectFocus(bool focused) { focusedSince_ = focused; }
    void SetDrawableSize(glm::ivec2 size);
    // Drops every held key, button and touch (the window lost focus).
    void ReleaseAll();

    ButtonBindings& bindings() { return bindings_; }

    // This frame.
    bool GetKey(KeyCode key) const { return Key(key).held; }
    bool GetKeyDown(KeyCode key) const { return Key(key).down; }
    bool GetKeyUp(KeyCode key) const { return Key(key).up; }
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool GetPadButton(int pad, GamepadButton button) const;
    // A game pad's left stick, x right and y up, each -1..1; (0, 0) for a pad that is not there.
    glm::vec2 GetPadStick(int pad) const {
        return pad >= 0 && pad < static_cast<int>(sticks_.size()) ? sticks_[static_cast<size_t>(pad)] : glm::vec2(0);
    }

    glm::vec3 acceleration() const { return acceleration_; }
    bool hasAccelerometer() const { return hasSensor_; }

    int touchCount() const { return static_cast<int>(touchList_.size()); }
    // A touch by list index; an index out of range gives a touch with fingerId -1.
    Touch GetTouch(int index) const;
    glm::vec2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const { return Mouse(button).held; }
    bool GetMouseButtonDown(int button) const { return Mouse(button).down; }
    bool GetMouseButtonUp(int button) const { return Mouse(button).up; }
    // Every pointer down, move and up of this frame, in the order they happened.
    const std::vector<PointerInput>& pointerEvents() const { return pointerEvents_; }

    bool quitRequested() const { return quitRequested_; }
    bool hasFocus() const { return focused_; }
    glm::ivec2 drawableSize() const { return drawableSize_; }
    bool resizedThisFrame() const { return resized_; }

private:
    struct VirtualState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct TouchSlot {
        Touch touch;
        bool beganThisFrame = false;
        bool endPending = false;  // lifted in the frame it began: shows Ended in the next frame
        bool ended = false;       // shows Ended or Canceled now; dropped at the next frame
    };
    struct QueuedPointer {
        bool isTouch;
        int id;  // finger id, or the mouse button
        TouchPhase phase;
        glm::vec2 position;
    };

    const ButtonEdge& Key(KeyCode key) const;
    const ButtonEdge& Mouse(int button) const;
    const VirtualState* FindVirtual(std::string_view name) const;
    void LatchSwitches();
    void LatchVirtualButtons();
    void UpdateVirtual(const std::string& name, bool held, bool wentDown, bool wentUp);
    void LatchTouches();
    void ApplyPointer(const QueuedPointer& q);
    void ApplyTouch(const QueuedPointer& q);
    void ApplyMouse(const QueuedPointer& q);
    void UpdateTilt(float dt);
    void LatchFocus();

    static inline InputSystem* current_ = nullptr;

    ButtonBindings bindings_;
    std::array<ButtonEdge, kKeyCodeCount> keys_{};
    std::array<std::array<ButtonEdge, kGamepadButtonCount>, kMaxGamepads> pads_{};
    std::array<glm::vec2, kMaxGamepads> sticks_{};
    std::map<std::string, ButtonEdge, std::less<>> injectedButtons_;
    std::map<std::string, VirtualState, std::less<>> virtual_;
    mutable std::vector<std::string> warnedNames_;

    std::array<ButtonEdge, 3> mouseButtons_{};
    glm::vec2 mousePosition_{0};
    std::vector<QueuedPointer> queue_;
    std::vector<PointerInput> pointerEvents_;
    std::vector<TouchSlot> touches_;
    std::vector<Touch> touchList_;

    bool hasSensor_ = false;
    glm::vec3 sensorReading_{0, 0, -1};
    glm::vec3 acceleration_{0, 0, -1};

    bool quitRequested_ = false;
    bool focused_ = true;
    bool focusedSince_ = true;
    bool resized_ = false;
    bool resizedSince_ = false;
    glm::ivec2 drawableSize_{1920, 1080};
};

}  // namespace qv
