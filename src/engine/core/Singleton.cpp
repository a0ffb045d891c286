#include "engine/core/Singleton.h"

#include <vector>

namespace qv {

namespace {

// Hidden state: one reset per singleton class that has ever had an instance in this process.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void Singletons::Register(void (*reset)()) { Resets().push_back(reset); }

void Singletons::ResetAll() {
    for (void (*reset)() : Resets()) reset();
}

}  // namespace qv
