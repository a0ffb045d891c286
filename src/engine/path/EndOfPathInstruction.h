#pragma once

namespace qv {

// What a distance past either end of a path means.
enum class EndOfPathInstruction {
    Loop,     // wrap round to the start
    Reverse,  // bounce back and forth between the ends
    Stop,     // hold at the end
};

}  // namespace qv
