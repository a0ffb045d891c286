#pragma once

#include <glm/vec2.hpp>

#include "engine/render/RenderTexture.h"

namespace qv {

class ShaderLibrary;
class SkyRenderer;
struct PostProcessProfile;
struct RenderStats;

// Scales the drawn scene up to the screen and puts the screen look on it on the way, with
// the scene's edges smoothed when `smoothEdges` is set.
class PostProcessor {
public:
    // The glow is worked out at this fraction of the scene's size a side.
    static constexpr int kGlowDivisor = 4;

    void Draw(ShaderLibrary& shaders, SkyRenderer& fullScreen, RenderTexture& scene, const PostProcessProfile& profile,
              glm::ivec2 screenSize, bool smoothEdges, RenderStats& stats);

    // The small picture of the glow, sized to the last scene that had one.
    const RenderTexture& glowTarget() const { return glow_; }

private:
    // False when there is no glow this frame or its target cannot be made.
    bool DrawGlow(ShaderLibrary& shaders, SkyRenderer& fullScreen, RenderTexture& scene, const PostProcessProfile& profile,
                  RenderStats& stats);

    RenderTexture glow_{1, 1, 0};
};

}  // namespace qv
