#include "engine/ui/UiDrawList.h"

namespace qv {

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clip_.reset();
}

// A plain quad reads no texture, so it joins the run before it whatever that run's texture is,
// and a run of plain quads takes the texture of the next textured one: a panel and its text
// are one draw.
void UiDrawList::AddQuad(const UiTexture* texture, const std::array<UiVertex, 4>& corners) {
    const bool joins = !commands_.empty() && commands_.back().clip == clip_ &&
                       (!texture || !commands_.back().texture || commands_.back().texture == texture);
    if (joins) {
        if (texture) commands_.back().texture = texture;
    } else {
        commands_.push_back({texture, clip_, static_cast<uint32_t>(indices_.size()), 0});
    }
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    if (!texture) {
        for (size_t i = base; i < vertices_.size(); ++i) vertices_[i].shape.z = kUntextured;
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    commands_.back().indexCount += 6;
}

}  // namespace qv
