#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace qv {

// The per-car paint text of the player record: "default", "pre,<k>" (a preset colour) or
// "cus,<r>,<g>,<b>" (slider colour, alpha 1).
class CarColorSelection {
public:
    static constexpr std::string_view defaultText = "default";

    // The paint colour the text names, read by the rules in order: "default", anything with
    // "pre", anything with "cus". Nothing when the text is in none of the forms, or when its
    // numbers cannot be read or its preset index is not in the list (the paint then stays).
    static std::optional<glm::vec4> Read(std::string_view text, glm::vec4 defaultColor,
                                         const std::vector<glm::vec4>& presetCarColors);

    // The texts the garage writes: plain decimals with a point, never a comma.
    static std::string Preset(int index);
    static std::string Custom(float r, float g, float b);
};

}  // namespace qv
