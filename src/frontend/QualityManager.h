#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Singleton.h"

namespace qv {

// The long-lived object that sets the resolution the 3D scene is drawn at from a graphics
// quality level (0 lowest to 4 the screen's own size).
class QualityManager : public LongLivedSingleton<QualityManager> {
public:
    static constexpr int levelCount = 5;
    static constexpr int startLevel = 3;  // the size set on the first frame, without an event

    int w = 0;  // the screen's size in pixels, read on the first frame
    int h = 0;

    void Start() override;

    // Sets the resolution for the level and logs its event; any other level does nothing.
    void SetQuality(int value);
    // Stores the level only: it takes effect when the next race scene starts.
    void ChangeQuality(int value);

    // The last resolution set; (0, 0) before any.
    glm::ivec2 resolution() const { return resolution_; }

private:
    void ReadScreenSize();
    void SetResolution(int level);
    glm::ivec2 resolution_{0, 0};
    std::optional<int> levelBeforeStart_;
};

}  // namespace qv
