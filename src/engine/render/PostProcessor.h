#pragma once

#include <glm/vec2.hpp>

namespace qv {

class RenderTexture;
class ShaderLibrary;
class SkyRenderer;
struct PostProcessProfile;
struct RenderStats;

// Scales the drawn scene up to the screen and puts the screen look on it on the way, with
// the scene's edges smoothed when `smoothEdges` is set.
class PostProcessor {
public:
    void Draw(ShaderLibrary& shaders, SkyRenderer& fullScreen, RenderTexture& scene, const PostProcessProfile& profile,
              glm::ivec2 screenSize, bool smoothEdges, RenderStats& stats);
};

}  // namespace qv
