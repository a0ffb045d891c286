#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/PostProcessProfile.h"

namespace qv {

// Puts a screen look on everything the screen cameras draw. The profile can be swapped at
// any time; with several live volumes the one of highest priority wins.
class PostProcessVolume : public Component {
public:
    std::shared_ptr<PostProcessProfile> profile;
    float weight = 1.0f;  // 0 neutral, 1 the full profile
    float priority = 0;

    ~PostProcessVolume() override;

    // The live volume that applies now, or null.
    static PostProcessVolume* active();
    // The look to draw with: neutral blended towards the profile by the weight.
    PostProcessProfile Effective() const;

protected:
    void OnComponentLive() override;
    void OnComponentDead() override;
    void OnComponentDestroy() override;
};

}  // namespace qv
