#pragma once

#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace qv {

// Keys by name, for scripts and tools: the enumeration's own names ("Escape", "Space", "LeftArrow",
// "A", "Alpha1", "F5"), in any case, and a few everyday ones ("Back" is the phone's back key,
// Escape; "Enter" is Return; "Left" is LeftArrow; a lone digit is its Alpha key).
std::optional<KeyCode> KeyFromName(std::string_view name);
// The enumeration's name of a key; "None" for none.
std::string_view KeyName(KeyCode key);

}  // namespace qv
