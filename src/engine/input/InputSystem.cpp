/*
 * Collects device changes between frames and turns them into one picture per frame. Inject calls
 * set a switch or value directly, or queue a pointer step; BeginFrame then latches the switches,
 * derives the named buttons from them, ages the touches and replays the pointer queue in the order
 * of arrival. Sticks, the quit flag and the drawable size do not wait for BeginFrame: their
 * getters show a new value as soon as it is fed in.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace qv {

namespace {

// How fast the pretend tilt of a desktop follows the arrow keys or the stick: a full tilt in
// about a quarter of a second, like a hand turning a phone.
constexpr float kTiltPerSecond = 4.0f;
// Pad 0 tilts the device only when its stick vector is longer than this; GetPadStick does not
// apply it.
constexpr float kStickDeadZone = 0.2f;
// Key and Mouse return a reference, so their answer for a bad index has to outlive the call.
const ButtonEdge kNoSwitch{};

bool ValidPad(int pad) { return pad >= 0 && pad < kMaxGamepads; }

}  // namespace

InputSystem::InputSystem() {
    if (!current_) current_ = this;
}

InputSystem::~InputSystem() {
    // Destroying a second system leaves the first one current. A second system that outlives the
    // first is not promoted.
    if (current_ == this) current_ = nullptr;
}

void InputSystem::BeginFrame() { BeginFrame(Time::unscaledDeltaTime()); }

void InputSystem::BeginFrame(float realDeltaSeconds) {
    // The order matters: named buttons are built from the switches latched just before, and old
    // touches are aged before the queue adds new ones, or a touch begun now would turn Stationary
    // at once.
    LatchSwitches();
    LatchVirtualButtons();
    LatchTouches();
    pointerEvents_.clear();
    for (const QueuedPointer& q : queue_) ApplyPointer(q);
    queue_.clear();
    // Copied after the queue is applied, so GetTouch indices stay put for the whole frame.
    touchList_.clear();
    for (const TouchSlot& s : touches_) touchList_.push_back(s.touch);
    UpdateTilt(realDeltaSeconds);
    resized_ = resizedSince_;
    resizedSince_ = false;
    // Comes last, so that handlers of the focus event already see the complete new frame.
    LatchFocus();
}

// A loss and a return within one frame cancel out: nobody could have seen the game paused.
void InputSystem::LatchFocus() {
    if (focusedSince_ == focused_) return;
    // Stored before the event is raised: a handler that asks hasFocus gets the new state.
    focused_ = focusedSince_;
    Input::focusChanged().Raise(focused_);
}

void InputSystem::InjectKey(KeyCode key, bool down) {
    // Count would index one past the end of keys_.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    keys_[static_cast<int>(key)].Set(down);
}

void InputSystem::InjectButton(std::string_view name, bool down) {
    auto it = injectedButtons_.find(name);
    if (it == injectedButtons_.end()) it = injectedButtons_.emplace(std::string(name), ButtonEdge{}).first;
    it->second.Set(down);
}

void InputSystem::InjectPadButton(int pad, GamepadButton button, bool down) {
    if (!ValidPad(pad) || button == GamepadButton::Count) return;
    pads_[pad][static_cast<int>(button)].Set(down);
}

void InputSystem::InjectPadStick(int pad, glm::vec2 leftStick) {
    if (!ValidPad(pad)) return;
    // Each axis is clamped by itself, so a diagonal of (1, 1) keeps its length of 1.41; UpdateTilt
    // shortens it for the tilt.
    sticks_[pad] = glm::clamp(leftStick, glm::vec2(-1), glm::vec2(1));
}

void InputSystem::ReleasePad(int pad) {
    if (!ValidPad(pad)) return;
    for (ButtonEdge& b : pads_[pad]) b.Release();
    sticks_[pad] = glm::vec2(0);
}

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    // Stationary is what LatchTouches gives a touch without news. Let through, it would reach the
    // last branch of ApplyTouch and end the touch.
    if (phase == TouchPhase::Stationary) return;
    queue_.push_back({true, fingerId, phase, position});
}

void InputSystem::InjectMouse(glm::vec2 position, bool leftButtonDown) {
    // The move goes first because a press takes its position from mousePosition_ when the queue is
    // applied.
    InjectMouseMove(position);
    InjectMouseButton(0, leftButtonDown);
}

void InputSystem::InjectMouseMove(glm::vec2 position) {
    queue_.push_back({false, -1, TouchPhase::Moved, position});
}

void InputSystem::InjectMouseButton(int button, bool down) {
    if (button < 0 || button >= static_cast<int>(mouseButtons_.size())) return;
    queue_.push_back({false, button, down ? TouchPhase::Began : TouchPhase::Ended, glm::vec2(0)});
}

void InputSystem::InjectAcceleration(glm::vec3 g) {
    hasSensor_ = true;
    sensorReading_ = g;
}

void InputSystem::SetDrawableSize(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0 || size == drawableSize_) return;
    drawableSize_ = size;
    resizedSince_ = true;
}

// Switches are released directly, but the mouse and touches go through the queue, so that their Up
// events appear in pointerEvents at the next BeginFrame.
void InputSystem::ReleaseAll() {
    for (ButtonEdge& k : keys_) k.Release();
    for (int p = 0; p < kMaxGamepads; ++p) ReleasePad(p);
    for (auto& [name, b] : injectedButtons_) b.Release();
    for (int b = 0; b < static_cast<int>(mouseButtons_.size()); ++b) InjectMouseButton(b, false);
    for (const TouchSlot& s : touches_) {
        if (!s.ended && !s.endPending) InjectTouch(s.touch.fingerId, TouchPhase::Canceled, s.touch.position);
    }
}

bool InputSystem::GetButton(std::string_view name) const {
    const VirtualState* v = FindVirtual(name);
    return v && v->held;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    const VirtualState* v = FindVirtual(name);
    return v && v->down;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    const VirtualState* v = FindVirtual(name);
    return v && v->up;
}

bool InputSystem::GetPadButton(int pad, GamepadButton button) const {
    if (!ValidPad(pad) || button == GamepadButton::Count) return false;
    return pads_[pad][static_cast<int>(button)].held;
}

Touch InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return Touch{};
    return touchList_[index];
}

const ButtonEdge& InputSystem::Key(KeyCode key) const {
    if (key == KeyCode::None || key == KeyCode::Count) return kNoSwitch;
    return keys_[static_cast<int>(key)];
}

const ButtonEdge& InputSystem::Mouse(int button) const {
    if (button < 0 || button >= static_cast<int>(mouseButtons_.size())) return kNoSwitch;
    return mouseButtons_[button];
}

// Names enter virtual_ only in LatchVirtualButtons, so a button is unknown until the first
// BeginFrame after it was bound or injected. An unknown name is logged once, however many frames
// ask for it.
const InputSystem::VirtualState* InputSystem::FindVirtual(std::string_view name) const {
    auto it = virtual_.find(name);
    if (it != virtual_.end()) return &it->second;
    if (std::find(warnedNames_.begin(), warnedNames_.end(), name) == warnedNames_.end()) {
        warnedNames_.emplace_back(name);
        Log::Warning("input: no button is named \"" + std::string(name) + "\"");
    }
    return nullptr;
}

void InputSystem::LatchSwitches() {
    for (ButtonEdge& k : keys_) k.Latch();
    for (auto& pad : pads_) {
        for (ButtonEdge& b : pad) b.Latch();
    }
    for (auto& [name, b] : injectedButtons_) b.Latch();
    // Mouse buttons change while the queue is applied, in order with the pointer moves.
    for (ButtonEdge& b : mouseButtons_) b.down = b.up = false;
}

void InputSystem::LatchVirtualButtons() {
    for (const VirtualButton& vb : bindings_.buttons()) {
        // A named button is the union of its sources: one held key, pad button or injected switch
        // is enough to hold it.
        bool held = false, wentDown = false, wentUp = false;
        auto take = [&](const ButtonEdge& e) {
            held |= e.held;
            wentDown |= e.down;
            wentUp |= e.up;
        };
        for (KeyCode k : vb.keys) take(Key(k));
        for (const PadBinding& p : vb.pads) {
            if (ValidPad(p.pad) && p.button != GamepadButton::Count) take(pads_[p.pad][static_cast<int>(p.button)]);
        }
        if (auto it = injectedButtons_.find(vb.name); it != injectedButtons_.end()) take(it->second);
        UpdateVirtual(vb.name, held, wentDown, wentUp);
    }
    // Names known only from InjectButton become buttons too. Bound names were merged above and
    // must not be overwritten by their injected switch alone.
    for (const auto& [name, e] : injectedButtons_) {
        if (!bindings_.Find(name)) UpdateVirtual(name, e.held, e.down, e.up);
    }
}

// A button pressed through a second key while the first is still held does not go down again;
// one released and pressed again between two frames does.
void InputSystem::UpdateVirtual(const std::string& name, bool held, bool wentDown, bool wentUp) {
    VirtualState& v = virtual_[name];
    const bool wasHeld = v.held;
    v.down = wentDown && (!wasHeld || wentUp);
    // A tap that is over before the frame arrives as wentDown with held false: down and up both
    // show in this frame, while held stays false.
    v.up = !held && (wasHeld || wentDown);
    v.held = held;
}

void InputSystem::LatchTouches() {
    // These touches have had their one frame as Ended or Canceled.
    std::erase_if(touches_, [](const TouchSlot& s) { return s.ended; });
    for (TouchSlot& s : touches_) {
        s.touch.deltaPosition = glm::vec2(0);
        s.beganThisFrame = false;
        if (s.endPending) {
            s.endPending = false;
            s.ended = true;
            s.touch.phase = TouchPhase::Ended;
        } else {
            s.touch.phase = TouchPhase::Stationary;
        }
    }
}

void InputSystem::ApplyPointer(const QueuedPointer& q) {
    if (q.isTouch) {
        ApplyTouch(q);
    } else {
        ApplyMouse(q);
    }
}

void InputSystem::ApplyTouch(const QueuedPointer& q) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const TouchSlot& s) { return s.touch.fingerId == q.id; });
    if (q.phase == TouchPhase::Began) {
        // A finger id given out again while its last touch still shows as ended.
        if (it != touches_.end()) touches_.erase(it);
        TouchSlot slot;
        slot.touch = Touch{q.id, q.position, glm::vec2(0), TouchPhase::Began};
        slot.beganThisFrame = true;
        touches_.push_back(slot);
        pointerEvents_.push_back({PointerAction::Down, q.id, q.position});
        return;
    }
    // Drops news of a finger without a live touch, such as one still on the glass after ReleaseAll
    // canceled it.
    if (it == touches_.end() || it->ended || it->endPending) return;
    Touch& t = it->touch;
    // Adds up over the frame: moves from x = 10 to 14 and then to 20 give 4 + 6 = 10.
    t.deltaPosition += q.position - t.position;
    t.position = q.position;
    if (q.phase == TouchPhase::Moved) {
        // A touch that began in this frame keeps showing Began, or the game would miss its start.
        if (!it->beganThisFrame) t.phase = TouchPhase::Moved;
        pointerEvents_.push_back({PointerAction::Move, q.id, q.position});
        return;
    }
    // Down and up in frame 5 show as Began in frame 5 and Ended in frame 6, and the touch is gone
    // in frame 7. The Up event below still goes out in frame 5.
    if (it->beganThisFrame) {
        it->endPending = true;
    } else {
        it->ended = true;
        t.phase = q.phase;
    }
    pointerEvents_.push_back({PointerAction::Up, q.id, q.position});
}

void InputSystem::ApplyMouse(const QueuedPointer& q) {
    if (q.phase == TouchPhase::Moved) {
        if (q.position == mousePosition_) return;
        mousePosition_ = q.position;
        // Moves without the left button held change mousePosition_ but make no pointer event.
        if (mouseButtons_[0].held) pointerEvents_.push_back({PointerAction::Move, kMousePointerId, q.position});
        return;
    }
    ButtonEdge& b = mouseButtons_[q.id];
    const bool down = q.phase == TouchPhase::Began;
    // ReleaseAll relies on this: it queues a release for each mouse button, held or not.
    if (b.held == down) return;
    // Set by hand: a press and a release in one frame's queue must both show in that frame.
    b.held = down;
    (down ? b.down : b.up) = true;
    if (q.id == 0) pointerEvents_.push_back({down ? PointerAction::Down : PointerAction::Up, kMousePointerId, mousePosition_});
}

void InputSystem::UpdateTilt(float dt) {
    if (hasSensor_) {
        acceleration_ = sensorReading_;
        return;
    }
    auto axis = [&](KeyCode negative, KeyCode positive) {
        return (GetKey(positive) ? 1.0f : 0.0f) - (GetKey(negative) ? 1.0f : 0.0f);
    };
    glm::vec2 target(axis(KeyCode::LeftArrow, KeyCode::RightArrow), axis(KeyCode::DownArrow, KeyCode::UpArrow));
    // A stick past the dead zone replaces the arrow keys; the two are not added.
    if (glm::length(sticks_[0]) > kStickDeadZone) target = sticks_[0];
    // Right and up together give (1, 1), which becomes (0.71, 0.71), so that x and y fit in a
    // vector of 1 g.
    if (glm::length(target) > 1.0f) target = glm::normalize(target);
    glm::vec2 xy(acceleration_.x, acceleration_.y);
    const glm::vec2 toGo = target - xy;
    const float step = kTiltPerSecond * std::max(dt, 0.0f);
    // At 60 frames a second a step is 4 / 60 = 0.067, so a full tilt takes about 15 frames.
    // Landing on the target when it is within one step prevents overshoot and keeps normalize away
    // from a zero vector.
    xy = glm::length(toGo) <= step ? target : xy + glm::normalize(toGo) * step;
    // z fills the vector up to 1 g: x = 0.6, y = 0 gives z = -0.8. The max keeps a rounding error
    // from putting a negative number under the root.
    acceleration_ = glm::vec3(xy, -std::sqrt(std::max(0.0f, 1.0f - glm::dot(xy, xy))));
}

}  // namespace qv
