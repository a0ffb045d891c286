#include "engine/ui/UiDrawList.h"

namespace qv {

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clip_.reset();
}

void UiDrawList::AddQuad(const UiTexture* texture, const std::array<UiVertex, 4>& corners) {
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().clip != clip_) {
        commands_.push_back({texture, clip_, static_cast<uint32_t>(indices_.size()), 0});
    }
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    commands_.back().indexCount += 6;
}

}  // namespace qv
