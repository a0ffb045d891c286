/*
 * Answers the game's input questions by passing each one to the current InputSystem. The queries
 * go through Ask, which looks the system up anew on each call and hands back a neutral value when
 * there is none, so game code may ask before a system is made or after it is gone. The focus event
 * is the exception: it lives here, apart from any system, and InputSystem raises it from
 * BeginFrame.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace qv {

namespace {

// R is taken from the fallback alone and the query's result is converted to it, so the fallback
// must have the query's own type.
template <class F, class R>
R Ask(F&& f, R otherwise) {
    const InputSystem* s = InputSystem::current();
    return s ? f(*s) : otherwise;
}

}  // namespace

bool Input::GetButton(std::string_view name) {
    return Ask([&](const InputSystem& s) { return s.GetButton(name); }, false);
}

bool Input::GetButtonDown(std::string_view name) {
    return Ask([&](const InputSystem& s) { return s.GetButtonDown(name); }, false);
}

bool Input::GetButtonUp(std::string_view name) {
    return Ask([&](const InputSystem& s) { return s.GetButtonUp(name); }, false);
}

bool Input::GetKey(KeyCode key) {
    return Ask([&](const InputSystem& s) { return s.GetKey(key); }, false);
}

bool Input::GetKeyDown(KeyCode key) {
    return Ask([&](const InputSystem& s) { return s.GetKeyDown(key); }, false);
}

bool Input::GetKeyUp(KeyCode key) {
    return Ask([&](const InputSystem& s) { return s.GetKeyUp(key); }, false);
}

glm::vec2 Input::padStick(int pad) {
    return Ask([pad](const InputSystem& s) { return s.GetPadStick(pad); }, glm::vec2(0));
}

glm::vec3 Input::acceleration() {
    return Ask([](const InputSystem& s) { return s.acceleration(); }, glm::vec3(0, 0, -1));
}

int Input::touchCount() {
    return Ask([](const InputSystem& s) { return s.touchCount(); }, 0);
}

Touch Input::GetTouch(int index) {
    return Ask([&](const InputSystem& s) { return s.GetTouch(index); }, Touch{});
}

glm::vec2 Input::mousePosition() {
    return Ask([](const InputSystem& s) { return s.mousePosition(); }, glm::vec2(0));
}

bool Input::GetMouseButton(int button) {
    return Ask([&](const InputSystem& s) { return s.GetMouseButton(button); }, false);
}

bool Input::GetMouseButtonDown(int button) {
    return Ask([&](const InputSystem& s) { return s.GetMouseButtonDown(button); }, false);
}

bool Input::GetMouseButtonUp(int button) {
    return Ask([&](const InputSystem& s) { return s.GetMouseButtonUp(button); }, false);
}

bool Input::quitRequested() {
    return Ask([](const InputSystem& s) { return s.quitRequested(); }, false);
}

bool Input::hasFocus() {
    // Without a system the answer is true, so code that pauses on a lost focus keeps running.
    return Ask([](const InputSystem& s) { return s.hasFocus(); }, true);
}

Event<bool>& Input::focusChanged() {
    static Event<bool> event;
    return event;
}

glm::ivec2 Input::drawableSize() {
    // The same size an InputSystem starts with before SetDrawableSize is called.
    return Ask([](const InputSystem& s) { return s.drawableSize(); }, glm::ivec2(1920, 1080));
}

}  // namespace qv
