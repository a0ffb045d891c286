#pragma once

#include <cstdint>

namespace qv {

// Moments as tick counts: 100-nanosecond units since 1 January of year 1, 00:00, the form
// in which stored records keep times.
class ClockTicks {
public:
    static constexpr int64_t perSecond = 10'000'000;
    static constexpr int64_t unixEpoch = 621'355'968'000'000'000;  // ticks at 1970-01-01 00:00

    // Now on the wall clock of this machine's time zone.
    static int64_t LocalNow();
    static int64_t UtcNow();
    // The local time of a UTC tick count, in the zone's offset at that moment.
    static int64_t ToLocal(int64_t utcTicks);
};

}  // namespace qv
