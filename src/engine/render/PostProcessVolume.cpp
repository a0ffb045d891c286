/*
 * Registers volumes while they are live, picks the one whose look applies, and blends that look in
 * from neutral by its weight.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/render/LiveSet.h"

namespace qv {

PostProcessVolume::~PostProcessVolume() { LiveSet<PostProcessVolume>::Remove(this); }

PostProcessVolume* PostProcessVolume::active() {
    PostProcessVolume* best = nullptr;
    for (PostProcessVolume* v : LiveSet<PostProcessVolume>::items()) {
        // Strictly greater, so among equal priorities the first in the set stays. Volumes without
        // a profile are passed over, whatever their priority.
        if (v->profile && (!best || v->priority > best->priority)) best = v;
    }
    return best;
}

PostProcessProfile PostProcessVolume::Effective() const {
    if (!profile) return {};
    return PostProcessProfile::Lerp(PostProcessProfile{}, *profile, weight);
}

void PostProcessVolume::OnComponentLive() { LiveSet<PostProcessVolume>::Add(this); }
void PostProcessVolume::OnComponentDead() { LiveSet<PostProcessVolume>::Remove(this); }
void PostProcessVolume::OnComponentDestroy() { LiveSet<PostProcessVolume>::Remove(this); }

}  // namespace qv
