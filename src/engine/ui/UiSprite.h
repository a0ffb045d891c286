#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"
#include "engine/ui/UiTexture.h"

namespace qv {

// What an Image shows: a region of a texture, or a shape drawn by the shader, crisp at any size.
// Lengths are canvas units. A shape's radius is cut to half the shorter side, so Circle() is a
// circle in a square rect and a pill in a long one.
class UiSprite {
public:
    enum class Kind { Texture, Shape };

    // uv is the region in the picture, (0,0) its lower-left corner. A corner radius >= 0 rounds it.
    static std::shared_ptr<UiSprite> FromTexture(std::shared_ptr<UiTexture> texture, UiRect uv = {0, 0, 1, 1},
                                                 float cornerRadius = -1);
    // border > 0 draws only an outline that wide; softness blurs the edge over that width (shadows).
    static std::shared_ptr<UiSprite> RoundedRect(float radius, float border = 0, float softness = 0);
    static std::shared_ptr<UiSprite> Circle(float border = 0);

    Kind kind = Kind::Shape;
    std::shared_ptr<UiTexture> texture;
    UiRect uv{0, 0, 1, 1};
    float radius = 0;
    float border = 0;
    float softness = 0;

    // The region's size in texels (shapes have none: 0).
    glm::vec2 texelSize() const;
};

}  // namespace qv
