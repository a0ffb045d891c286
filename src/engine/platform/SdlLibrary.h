#pragma once

#include <string>

#include <SDL.h>

namespace qv {

// The calls of SDL the engine makes, each named as SDL names it without the "SDL_". A call
// that is not listed here does not link: SDL's own functions are not in the program.
#define QV_SDL_CALLS(X)                                                                                         \
    X(GetError) X(free) X(SetHint) X(SetHintWithPriority) X(WasInit) X(InitSubSystem) X(QuitSubSystem)          \
    X(GetPrefPath) X(OpenURL) X(SetClipboardText) X(PollEvent) X(GetKeyName)                                   \
    X(GetCurrentVideoDriver) X(CreateWindow) X(DestroyWindow) X(GetWindowSize) X(SetWindowSize)                 \
    X(SetWindowFullscreen) X(GL_SetAttribute) X(GL_CreateContext) X(GL_DeleteContext) X(GL_MakeCurrent)        \
    X(GL_GetCurrentContext) X(GL_SwapWindow) X(GL_GetDrawableSize) X(GL_SetSwapInterval)                        \
    X(GameControllerOpen) X(GameControllerClose) X(GameControllerName) X(GameControllerGetAxis)                 \
    X(GameControllerGetJoystick) X(JoystickInstanceID) X(NumSensors) X(SensorGetDeviceType) X(SensorOpen)       \
    X(SensorClose) X(SensorGetInstanceID)

struct SdlCalls {
#define QV_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
    QV_SDL_CALLS(QV_SDL_MEMBER)
#undef QV_SDL_MEMBER
};

// SDL, loaded the first time something needs a window, a device's events or the user's folders.
// It brings some fifty libraries with it (X11, Wayland, the sound servers ...) whose loading and
// binding cost about 5 ms of every start, so only a run that uses SDL pays for them; a headless
// race that draws nothing never does.
class SdlLibrary {
public:
    // The calls, loading SDL on the first call; null when it cannot be loaded, with the reason
    // (the loader's own words) in *error.
    static const SdlCalls* Load(std::string* error = nullptr);
    // The calls when SDL has been loaded already, else null: with no SDL there is no window,
    // context or device to ask about.
    static const SdlCalls* IfLoaded();
};

}  // namespace qv
