/*
 * Converts between platform kinds and their command-line names; matching is exact, so "Phone"
 * gives nullopt, not a default.
 */
#include "engine/platform/Platform.h"

namespace qv {

std::optional<PlatformKind> Platform::FromName(std::string_view name) {
    if (name == "phone") return PlatformKind::Phone;
    if (name == "desktop") return PlatformKind::Desktop;
    return std::nullopt;
}

const char* Platform::Name(PlatformKind kind) { return kind == PlatformKind::Phone ? "phone" : "desktop"; }

}  // namespace qv
