#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/UiRect.h"

namespace qv {

class UiTexture;

// A quad's texture mode (UiVertex::shape.z) for a quad drawn without a texture.
constexpr float kUntextured = -1.0f;

// How the fragment shader treats a vertex's quad (see UiRenderer).
struct UiVertex {
    glm::vec2 position{0};  // drawable pixels, y up
    glm::vec2 uv{0};        // GL texture coordinates
    glm::vec4 color{1};     // straight alpha
    glm::vec2 local{0};     // pixels from the shape's centre
    glm::vec2 half{0};      // the shape's half size in pixels
    // corner radius (< 0: no shape), border, texture: 1 alpha-only, 0 colour, kUntextured none; softness
    glm::vec4 shape{-1, 0, 0, 0};
    glm::vec4 fill{1, 0, 0, 1};    // amount, method (0 none, 1 horizontal, 2 vertical, 3 radial), origin, clockwise
};

// A run of quads that share a texture (or read none) and a clip rectangle.
struct UiDrawCommand {
    const UiTexture* texture = nullptr;  // null: plain white
    std::optional<UiRect> clip;          // drawable pixels
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// The UI of one frame as triangles, in drawing order; built without GL, drawn by UiRenderer.
class UiDrawList {
public:
    void Clear();
    void SetClip(std::optional<UiRect> clip) { clip_ = clip; }
    // Corners in order lower-left, lower-right, upper-right, upper-left.
    void AddQuad(const UiTexture* texture, const std::array<UiVertex, 4>& corners);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    size_t quadCount() const { return vertices_.size() / 4; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
    std::optional<UiRect> clip_;
};

}  // namespace qv
