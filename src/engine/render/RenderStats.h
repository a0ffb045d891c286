#pragma once

#include <cstdint>

namespace qv {

// What the last frame cost, counted by the render system.
struct RenderStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int meshesDrawn = 0;   // renderers that passed culling, all cameras
    int meshesCulled = 0;
    int billboards = 0;
    int cameras = 0;
    int shadowDrawCalls = 0;  // of drawCalls, those that drew shadow maps
};

}  // namespace qv
