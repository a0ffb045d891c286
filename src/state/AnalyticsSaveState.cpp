/*
 * Stamps each new record with the local clock as its start time.
 */
#include "state/AnalyticsSaveState.h"

#include "engine/platform/ClockTicks.h"

namespace qv::analytics {

SaveState::SaveState() : startTimeTicks(ClockTicks::LocalNow()) {}

}  // namespace qv::analytics
