#pragma once

namespace qv {

class Material;

// The three paint finishes of the player record: 0 smooth, 1 rough, 2 metallic.
class PaintFinish {
public:
    static constexpr const char* metallicProperty = "_Metallic";
    static constexpr const char* smoothnessProperty = "_Smoothness";

    static constexpr int finishCount = 3;

    // Sets the paint's "_Metallic" and "_Smoothness" from the finish; any other value leaves both.
    static void Apply(Material& paint, int finish);
};

}  // namespace qv
