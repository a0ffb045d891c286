#pragma once

#include <functional>
#include <vector>

#include "engine/core/World.h"

namespace qv {

// Where an engine system hooks into a frame; the core steps run between them.
enum class FrameHook {
    PlatformEvents,   // 1: input state for this frame
    PointerEvents,    // 1: UI pointer events (down, up, click, drag)
    TriggerContacts,  // 6: after Update and the frame's routines
    Draw,             // 7: after LateUpdate (layout runs even when nothing is drawn)
    AfterFrame,       // after the end-of-frame routines, before destroys and loads
};

// One frame of the game, the same for the window and headless runs:
// events, clock, Start, Update, routines, trigger contacts, LateUpdate, drawing,
// end-of-frame routines, then deferred destroys and any requested scene load.
class FrameLoop {
public:
    explicit FrameLoop(World& world) : world_(world) {}

    void AddHook(FrameHook hook, std::function<void()> fn);
    void Step(double realFrameSeconds);

private:
    void RunHooks(FrameHook hook);

    World& world_;
    std::vector<std::pair<FrameHook, std::function<void()>>> hooks_;
};

}  // namespace qv
