/*
 * Checks numbers from the record at the point of use and returns a usable one, leaving the record
 * as it is.
 */
#include "state/StoredChoice.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace qv {

int StoredChoice::Index(int32_t value, size_t count, int fallback, std::string_view field, std::string_view instead) {
    // The sign is tested before the cast, since a negative number would turn into a huge size_t.
    // With a count of 0 the fallback comes back too, so the caller must not index an empty list
    // with it.
    if (value >= 0 && static_cast<size_t>(value) < count) return value;
    Log::WarningOnce("player record: " + std::string(field) + " is " + std::to_string(value) + ", not one of 0.." +
                     std::to_string(static_cast<long long>(count) - 1) + "; " + std::string(instead));
    return fallback;
}

float StoredChoice::Finite(float value, float fallback, std::string_view field) {
    if (std::isfinite(value)) return value;
    Log::WarningOnce("player record: " + std::string(field) + " is " + std::to_string(value) + ", not a number the game can use; " +
                     std::to_string(fallback) + " is used instead");
    return fallback;
}

int32_t StoredChoice::Raised(int32_t value, int64_t by) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min(), highest = std::numeric_limits<int32_t>::max();
    // Added in 64 bits, so 2147483647 raised by 1 is seen as too large and held at 2147483647.
    const int64_t sum = static_cast<int64_t>(value) + by;
    return static_cast<int32_t>(sum > highest ? highest : sum < lowest ? lowest : sum);
}

}  // namespace qv
