/*
 * Logs the configured event name on each enable, unless empty.
 */
#include "frontend/ScreenEvent.h"

#include "frontend/MenuCalls.h"

namespace qv {

void ScreenEvent::OnEnable() {
    if (!eventName.empty()) menu::LogEvent(eventName);
}

}  // namespace qv
