#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTree.h"

namespace qv {

class UiRenderer;

// The UI of the running game: every live Canvas, laid out, fed with pointers and drawn. The app
// wires it into the frame:
//   FrameHook::PointerEvents -> ProcessPointers()   (after the InputSystem's BeginFrame)
//   FrameHook::Draw          -> Draw(width, height) on frames that are drawn, after the 3D scene;
//                               LayoutLater() on those that are not
// Before the GL context goes, call ReleaseGraphics.
class UiSystem {
public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The first system made becomes current until it is destroyed.
    static UiSystem* current() { return current_; }

    // Sends this frame's pointer events of the current InputSystem to the widgets.
    void ProcessPointers();
    // Lays every canvas out for the InputSystem's drawable size (else the last size drawn at).
    void Layout();
    void Layout(glm::ivec2 screen);
    // The end-of-frame layout of a frame that is not drawn: done when something next reads a
    // laid-out value, or at the next pointer event, whichever comes first.
    void LayoutLater();
    // Lays out and builds the frame's draw list; draws it when a GL context is current.
    void Draw(int width, int height);
    void ReleaseGraphics();

    // An object by its path of names below a canvas ("Settings/BackButton"); the canvas's own name
    // may lead the path. Inactive objects are found too.
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* Find(std::string_view path) const {
        GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The centre of an active object's rect in drawable pixels, from a fresh layout.
    std::optional<glm::vec2> ScreenCenter(std::string_view path);
    // Presses and releases the mouse at the widget's centre through the input system, so the next
    // frame's pointer rules decide who gets it (something on top takes it instead). False when
    // the object is missing or hidden, or no InputSystem runs.
    bool ClickByPath(std::string_view path);
    // A finger going down (or up) at the widget's centre, for hold buttons.
    bool PointerDownByPath(std::string_view path, int fingerId);
    bool PointerUpByPath(std::string_view path, int fingerId);

    // The object of the topmost pointer target at a point, from a fresh layout.
    GameObject* Raycast(glm::vec2 screenPoint);
    const UiDrawList& drawList() const { return drawList_; }
    glm::ivec2 screenSize() const { return screen_; }

private:
    glm::ivec2 InputScreen() const;
    bool InjectAt(std::string_view path, int pointerId, bool down);

    static inline UiSystem* current_ = nullptr;
    UiTree tree_;
    PointerDispatcher pointers_;
    UiDrawList drawList_;
    std::unique_ptr<UiRenderer> renderer_;
    glm::ivec2 screen_{1920, 1080};
};

}  // namespace qv
