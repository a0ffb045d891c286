/*
 * Translates between KeyCode values and their names through one table indexed by the key's number.
 * KeyFromName tries a lone digit first, then the table, then the everyday aliases, and compares
 * letters without regard to case.
 */
#include "engine/input/KeyNames.h"

#include <array>
#include <cctype>
#include <utility>

namespace qv {

namespace {

// In the order of KeyCode.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None", "A", "B", "C", "D", "E",
    "F", "G", "H", "I", "J", "K",
    "L", "M", "N", "O", "P", "Q",
    "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2",
    "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9", "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
    "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9", "KeypadEnter",
    "KeypadPeriod", "KeypadPlus", "KeypadMinus", "Space", "Return", "Escape",
    "Backspace", "Tab", "Delete", "UpArrow", "DownArrow", "LeftArrow",
    "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",
    "RightAlt", "F1", "F2", "F3", "F4", "F5",
    "F6", "F7", "F8", "F9", "F10", "F11",
    "F12",
};
// The array is sized by kKeyCodeCount, so a key added without a name leaves the last entry empty
// and stops the build.
static_assert(kNames.back() == "F12", "a name for every key, in the enumeration's order");

constexpr std::pair<std::string_view, KeyCode> kAliases[] = {
    {"back", KeyCode::Escape}, {"esc", KeyCode::Escape},     {"enter", KeyCode::Return},
    {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow}, {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char may hold; hence the
        // casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    }
    // Starts at 1: "None" is not a key, so asking for it gives nullopt.
    for (size_t i = 1; i < kNames.size(); ++i) {
        if (SameLetters(name, kNames[i])) return static_cast<KeyCode>(i);
    }
    for (const auto& [alias, key] : kAliases) {
        if (SameLetters(name, alias)) return key;
    }
    return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    // KeyCode::Count lies one past the table and reads as "None".
    return i < kNames.size() ? kNames[i] : kNames[0];
}

}  // namespace qv
