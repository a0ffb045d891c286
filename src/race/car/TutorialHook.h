#pragma once

namespace qv {

// The car's way to the tutorial. The tutorial points `clickPerformed` at its own call while it
// exists and clears it when it goes; empty means the race has no tutorial.
struct TutorialHook {
    static inline void (*clickPerformed)() = nullptr;

    static bool exists() { return clickPerformed != nullptr; }
};

}  // namespace qv
