#pragma once

#include <cstdint>

namespace qv {

// The wall clock, as tick counts: 100-nanosecond units since 1 January of year 1, 00:00, the
// form in which stored records keep times. Every reader of the date and time goes through here,
// so that tests and scripts can move the clock for the whole game at once (the next day, a
// player coming back a week later) without touching the machine's clock.
class ClockTicks {
public:
    static constexpr int64_t perSecond = 10'000'000;
    static constexpr int64_t perHour = 3600 * perSecond;
    static constexpr int64_t unixEpoch = 621'355'968'000'000'000;  // ticks at 1970-01-01 00:00

    // Now on the wall clock of this machine's time zone, moved by the offset.
    static int64_t LocalNow();
    static int64_t UtcNow();
    // The local time of a UTC tick count, in the zone's offset at that moment.
    static int64_t ToLocal(int64_t utcTicks);

    // How far the game's clock is moved from the machine's (ticks; negative is earlier). It moves
    // the UTC and the local clock alike, and stays until it is moved again.
    static int64_t offset() { return offset_; }
    static void SetOffset(int64_t ticks) { offset_ = ticks; }
    static void MoveBy(int64_t ticks) { offset_ += ticks; }

private:
    static inline int64_t offset_ = 0;
};

}  // namespace qv
