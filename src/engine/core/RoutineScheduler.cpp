#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/Time.h"

namespace qv {

namespace {
// Fixed steps add up to a wait's end only within rounding; this keeps 6 x (1/60) at 0.1 s.
constexpr double kWaitSlackSeconds = 1e-7;
}

void RoutinePromise::unhandled_exception() {
    std::fputs("routine: unhandled exception, stopping\n", stderr);
    std::terminate();
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutinePromise& p = h.promise();
    p.wait = kind;
    p.waitFrame = Time::frameCount();
    p.waitOn = other;
    if (kind == WaitKind::GameSeconds) p.wakeAt = Time::timeAsDouble() + amount;
    if (kind == WaitKind::RealSeconds) p.wakeAt = Time::realtimeAsDouble() + amount;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (!e->dead && e->handle) e->handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>(Entry{nextId_++, owner, h});
    Entry* e = entry.get();
    entries_.push_back(std::move(entry));
    byId_[e->id] = e;
    Resume(*e);
    return RoutineHandle{e->id};
}

void RoutineScheduler::Resume(Entry& e) {
    RoutinePromise& p = e.handle.promise();
    p.wait = WaitKind::None;
    p.running = true;
    ++resuming_;
    e.handle.resume();
    --resuming_;
    p.running = false;
    if (e.handle.done() || p.stopRequested) Kill(e);
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    e.handle.destroy();
    e.handle = {};
    byId_.erase(e.id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it == byId_.end()) return;
    StopEntry(*it->second);
    Compact();
}

void RoutineScheduler::StopEntry(Entry& e) {
    // A routine cannot be destroyed while it runs: it ends at its next wait instead.
    if (e.handle.promise().running) {
        e.handle.promise().stopRequested = true;
        return;
    }
    Kill(e);
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    for (auto& e : entries_) {
        if (!e->dead && e->owner == owner) StopEntry(*e);
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return byId_.count(handle.id) != 0;
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFrame) const {
    const RoutinePromise& p = e.handle.promise();
    if (p.running) return false;
    if (endOfFrame) return p.wait == WaitKind::EndOfFrame;
    const bool laterFrame = p.waitFrame < Time::frameCount();
    switch (p.wait) {
        case WaitKind::NextFrame: return laterFrame;
        case WaitKind::GameSeconds: return laterFrame && Time::timeAsDouble() + kWaitSlackSeconds >= p.wakeAt;
        case WaitKind::RealSeconds: return laterFrame && Time::realtimeAsDouble() + kWaitSlackSeconds >= p.wakeAt;
        case WaitKind::OtherRoutine: return !IsRunning(RoutineHandle{p.waitOn});
        default: return false;
    }
}

void RoutineScheduler::ResumeFrameWaits() { ResumeReady(false); }

void RoutineScheduler::ResumeEndOfFrameWaits() { ResumeReady(true); }

// The ready ones are picked before any runs, since a routine can start or stop others. The
// list is kept from frame to frame so that a frame allocates nothing; a routine that somehow
// reaches here again from inside gets a list of its own.
void RoutineScheduler::ResumeReady(bool endOfFrame) {
    std::vector<uint64_t> ready = std::move(readyScratch_);
    ready.clear();
    for (auto& e : entries_) {
        if (!e->dead && Ready(*e, endOfFrame)) ready.push_back(e->id);
    }
    for (uint64_t id : ready) {
        auto it = byId_.find(id);
        if (it != byId_.end()) Resume(*it->second);
    }
    readyScratch_ = std::move(ready);
    Compact();
}

void RoutineScheduler::Compact() {
    if (resuming_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

}  // namespace qv
