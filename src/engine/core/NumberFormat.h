#pragma once

#include <cstdint>
#include <string>

namespace qv {

// Numbers as the game's texts show them.
class NumberFormat {
public:
    // A whole number with comma digit groups and no decimals: 1234567 shows as 1,234,567.
    static std::string N0(int64_t value);
};

}  // namespace qv
