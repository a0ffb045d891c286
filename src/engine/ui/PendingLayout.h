#pragma once

namespace qv {

// The layout at the end of a frame that is not drawn, put off until something reads one: the UI
// system marks it due, and the readers of laid-out values (rects, maps to the screen, canvas
// scales) catch up first, so they see what laying out every frame would have shown them.
class PendingLayout {
public:
    static void Settle() {
        if (due_) CatchUp();
    }

private:
    friend class UiSystem;
    static void CatchUp();  // lays out with the current UI system

    static inline bool due_ = false;
};

}  // namespace qv
