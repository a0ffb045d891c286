#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qv {

// Numbers from the player record that pick one of several things or count something. A record
// damaged on disk, or stored by another build, can hold any number; each use checks it here and
// gets a sound answer, with one warning in the log per field and value. The record itself keeps
// what it holds: nothing here writes to it.
class StoredChoice {
public:
    // `value` when it lies in 0..count-1; otherwise `fallback`, and the warning says what the
    // game does instead (`instead`, for example "car 0 races").
    static int Index(int32_t value, size_t count, int fallback, std::string_view field, std::string_view instead);
    // `value` when it is a finite number; otherwise `fallback`.
    static float Finite(float value, float fallback, std::string_view field);
    // A stored counter raised by `by`, held at the largest number a counter can hold rather
    // than wrapping round to a negative one.
    static int32_t Raised(int32_t value, int64_t by);
};

}  // namespace qv
