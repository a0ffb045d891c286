#pragma once

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace qv {

// The game's view of this frame's input (the current InputSystem). With no system running,
// nothing is held and the device lies flat.
class Input {
public:
    // Named buttons, as the game's table binds them (InputSystem::bindings).
    static bool GetButton(std::string_view name);
    // True only in the frame in which the button went down: holding it counts once.
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Escape is also the phone's back key.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // In g, device axes (x right, y up, z out of the screen); flat on a table reads (0, 0, -1).
    static glm::vec3 acceleration();
    static glm::vec2 padStick(int pad);

    static int touchCount();
    static Touch GetTouch(int index);
    // Drawable pixels, origin bottom-left, y up.
    static glm::vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool quitRequested();
    // False while the window is out of focus or the app is in the background.
    static bool hasFocus();
    // Raised at the start of the frame in which the focus came or went, with the new state.
    // It outlives every input system, so a behaviour can hold its handler from OnEnable to OnDisable.
    static Event<bool>& focusChanged();
    static glm::ivec2 drawableSize();
};

}  // namespace qv
