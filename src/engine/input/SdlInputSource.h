#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace qv {

class InputSystem;
struct SdlCalls;

// Feeds an InputSystem from SDL: keys, mouse, touches, game controllers, the accelerometer
// and the window's quit and resize. The app calls Poll once a frame, before BeginFrame.
class SdlInputSource {
public:
    // The window converts mouse points to drawable pixels; without one, both are the same.
    SdlInputSource(InputSystem& input, SDL_Window* window = nullptr);
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Starts SDL's controller and sensor parts and opens the accelerometer, if the device has one.
    void OpenDevices();
    // Handles every waiting SDL event.
    void Poll();
    void Handle(const SDL_Event& event);

    static KeyCode KeyFromSdl(int32_t sdlKeycode);

private:
    void HandleKey(const SDL_Event& e);
    void HandleMouse(const SDL_Event& e);
    void HandleFinger(const SDL_Event& e);
    void HandleController(const SDL_Event& e);
    void HandleWindow(const SDL_Event& e);
    void AddController(int deviceIndex);
    void RemoveController(int32_t instanceId);
    int PadOf(int32_t instanceId) const;
    glm::vec2 MouseToPixels(int x, int y) const;
    void RefreshDrawableSize();

    InputSystem& input_;
    SDL_Window* window_;
    const SdlCalls* sdl_;  // null until SDL is loaded: then no event can come from it
    bool subsystemsStarted_ = false;
    _SDL_Sensor* accelerometer_ = nullptr;
    std::map<int32_t, std::pair<int, _SDL_GameController*>> pads_;  // instance id -> pad number
    std::map<std::pair<int64_t, int64_t>, int> fingers_;            // SDL touch and finger -> finger id
};

}  // namespace qv
