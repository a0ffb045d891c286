#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qv {

class UiSystem;

// The widgets on the screen as JSON, for --ui-tree: every active widget with its path, text,
// shown and interactable flags and its rectangle in screen pixels (origin top-left, y down, as
// in a screenshot and a script's tap). docs/play-scripts.md describes the format.
class UiTreeWriter {
public:
    static nlohmann::ordered_json Describe(UiSystem& ui);
    // False, with the reason, when the file could not be written.
    static bool Write(UiSystem& ui, const std::string& file, std::string& error);
};

}  // namespace qv
