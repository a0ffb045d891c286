#pragma once

#include <optional>
#include <string_view>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace qv {

enum class PlatformKind { Desktop, Phone };

// What kind of device the game runs on. A phone build always starts as a phone and a desktop
// build as a desktop; `--platform` can make a desktop run behave as a phone (its layout, its
// touch gestures) for tests and pictures.
class Platform {
public:
    static constexpr PlatformKind builtFor =
#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
        PlatformKind::Phone;
#else
        PlatformKind::Desktop;
#endif

    static PlatformKind kind() { return kind_; }
    static bool IsMobile() { return kind_ == PlatformKind::Phone; }
    static void Set(PlatformKind kind) { kind_ = kind; }

    // "phone" or "desktop", as the command line names them.
    static std::optional<PlatformKind> FromName(std::string_view name);
    static const char* Name(PlatformKind kind);

private:
    static inline PlatformKind kind_ = builtFor;
};

}  // namespace qv
