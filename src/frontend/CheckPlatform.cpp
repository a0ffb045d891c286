/*
 * Forwards to the engine's device query and stores nothing here.
 */
#include "frontend/CheckPlatform.h"

#include "engine/platform/Platform.h"

namespace qv {

bool CheckPlatform::IsMobile() const { return Platform::IsMobile(); }

}  // namespace qv
