/*
 * Settles at compile time which kind Device starts with: phone on Android and iOS, desktop
 * elsewhere.
 */
#include "engine/platform/Device.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace qv {

DeviceKind Device::Native() {
#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    return DeviceKind::Phone;
#else
    return DeviceKind::Desktop;
#endif
}

}  // namespace qv
