#include "garage/LaterSoftDot.h"

#include "engine/render/Texture.h"

namespace qv {

std::shared_ptr<Texture> LaterSoftDot(int size) {
    // The same picture, filter and wrap as Texture::SoftDot, which it paints from.
    return std::make_shared<Texture>(size, size, [size] { return Texture::SoftDot(size)->image(); },
                                     TextureFilter::Bilinear, TextureWrap::Clamp);
}

}  // namespace qv
