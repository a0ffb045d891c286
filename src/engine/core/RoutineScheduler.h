#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace qv {

// Keeps every live routine and resumes it when its wait is over. Routines are resumed in
// the order they were started.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;

    // Frame step: the routines waiting for the next frame, game seconds, real seconds or another routine.
    void ResumeFrameWaits();
    // Frame step: the routines waiting for the end of the frame.
    void ResumeEndOfFrameWaits();

    size_t Count() const { return byId_.size(); }

private:
    struct Entry {
        uint64_t id;
        Behaviour* owner;
        Routine::Handle handle;
        bool dead = false;
    };

    bool Ready(const Entry& e, bool endOfFrame) const;
    void Resume(Entry& e);
    void StopEntry(Entry& e);
    void Kill(Entry& e);
    void ResumeReady(bool endOfFrame);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<uint64_t, Entry*> byId_;
    uint64_t nextId_ = 1;
    int resuming_ = 0;
    std::vector<uint64_t> readyScratch_;
};

}  // namespace qv
