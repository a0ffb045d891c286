/*
 * Runs one frame as a fixed sequence in which the World's phases alternate with callbacks
 * registered under a FrameHook.
 */
#include "engine/app/FrameLoop.h"

#include "engine/core/Time.h"

namespace qv {

void FrameLoop::AddHook(FrameHook hook, std::function<void()> fn) {
    hooks_.emplace_back(hook, std::move(fn));
}

void FrameLoop::RunHooks(FrameHook hook) {
    // Callbacks of one hook run in the order added. None may add a hook while running, as growing
    // the vector would invalidate this loop.
    for (auto& [h, fn] : hooks_) {
        if (h == hook) fn();
    }
}

void FrameLoop::Step(double realFrameSeconds) {
    RunHooks(FrameHook::PlatformEvents);
    RunHooks(FrameHook::PointerEvents);
    Time::Advance(realFrameSeconds);
    world_.RunStarts();
    world_.RunUpdates();
    world_.routines().ResumeFrameWaits();
    RunHooks(FrameHook::TriggerContacts);
    world_.RunLateUpdates();
    RunHooks(FrameHook::Draw);
    world_.routines().ResumeEndOfFrameWaits();
    RunHooks(FrameHook::AfterFrame);
    world_.FinishFrame();
}

}  // namespace qv
