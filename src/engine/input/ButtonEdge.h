#pragma once

namespace qv {

// One switch (a key, a pad button, a mouse button). Presses and releases gather between frames;
// Latch turns them into this frame's "went down" and "went up", so a switch held for many frames
// goes down once, and one tapped between two frames still goes down (and up) in the next.
struct ButtonEdge {
    bool held = false;
    bool down = false;  // went down in this frame
    bool up = false;    // went up in this frame

    void Press() {
        if (held) return;
        held = true;
        pressedSince_ = true;
    }
    void Release() {
        if (!held) return;
        held = false;
        releasedSince_ = true;
    }
    void Set(bool value) { value ? Press() : Release(); }
    void Latch() {
        down = pressedSince_;
        up = releasedSince_;
        pressedSince_ = releasedSince_ = false;
    }
    void Reset() { *this = ButtonEdge{}; }

private:
    bool pressedSince_ = false;
    bool releasedSince_ = false;
};

}  // namespace qv
