/*
 * Reads the system clock as ticks; the offset is added in UtcNow alone, so local time gets it just
 * once.
 */
#include "engine/platform/ClockTicks.h"

#include <chrono>
#include <ctime>

namespace qv {

int64_t ClockTicks::UtcNow() {
    using Tick = std::chrono::duration<int64_t, std::ratio<1, perSecond>>;
    const auto sinceUnix = std::chrono::duration_cast<Tick>(std::chrono::system_clock::now().time_since_epoch());
    return unixEpoch + sinceUnix.count() + offset_;
}

int64_t ClockTicks::LocalNow() { return ToLocal(UtcNow()); }

int64_t ClockTicks::ToLocal(int64_t utcTicks) {
    // One tick before 1970 gives -1 / perSecond = 0, less 1: second -1.
    const int64_t sinceUnix = utcTicks - unixEpoch;
    // Floor division, so moments before 1970 find the right second.
    const std::time_t seconds = static_cast<std::time_t>(sinceUnix / perSecond - (sinceUnix % perSecond < 0));
    std::tm local{};
    // If the conversion fails, the UTC count comes back unchanged.
    if (!localtime_r(&seconds, &local)) return utcTicks;
    return utcTicks + static_cast<int64_t>(local.tm_gmtoff) * perSecond;
}

}  // namespace qv
