#include "frontend/CheckPlatform.h"

#include "engine/platform/Device.h"

namespace qv {

bool CheckPlatform::IsMobile() const { return Device::isPhone(); }

}  // namespace qv
