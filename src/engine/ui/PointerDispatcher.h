#pragma once

#include <map>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/input/PointerInput.h"

namespace qv {

class Component;
class DragHandler;
class GameObject;
class PointerPressHandler;
class UiTree;

// Turns pointer downs, moves and ups into widget events, one state per pointer id, so the mouse
// and every finger press, drag and click on their own.
//   down: the topmost raycast target under the pointer; its nearest press handler (at or above
//         it) gets OnPointerDown, and its nearest drag handler is remembered.
//   move: once the pointer has moved kDragThresholdPixels (at once for handlers that skip the
//         threshold) the drag handler gets OnBeginDrag, then OnDrag on every move.
//   up:   the press handler gets OnPointerUp wherever the pointer is, then OnPointerClick if the
//         pointer is over that same handler again; a drag gets OnEndDrag.
class PointerDispatcher {
public:
    static constexpr float kDragThresholdPixels = 10;

    // Returns whether any widget heard about it (the tree may have changed).
    bool Dispatch(const PointerInput& input, const UiTree& tree);
    bool IsPressed(int pointerId) const { return pointers_.count(pointerId) > 0; }
    void Reset() { pointers_.clear(); }

private:
    struct Press {
        Weak<Component> pressOwner;
        PointerPressHandler* press = nullptr;
        Weak<Component> dragOwner;
        DragHandler* drag = nullptr;
        bool dragging = false;
        bool eligibleForClick = true;
        glm::vec2 pressPosition{0};
        glm::vec2 lastPosition{0};
    };

    bool Down(const PointerInput& in, const UiTree& tree);
    bool Move(const PointerInput& in);
    bool Up(const PointerInput& in, const UiTree& tree);
    static GameObject* HitObject(const UiTree& tree, glm::vec2 position);
    template <class H>
    static H* FindHandler(GameObject* from, Weak<Component>* owner);

    std::map<int, Press> pointers_;
};

}  // namespace qv
