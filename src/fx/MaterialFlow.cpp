#include "fx/MaterialFlow.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace qv {

namespace {

constexpr float wrapAt = -1;  // a leftward offset starts over here; a rightward one runs on

}  // namespace

void MaterialFlow::Update() {
    const size_t count = std::min(mats.size(), speeds.size());
    if (xs.size() < count) xs.resize(count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        xs[i] += Time::deltaTime() * speeds[i];
        if (xs[i] <= wrapAt) xs[i] = 0;
        if (mats[i]) mats[i]->mainTextureOffset.x = xs[i];
    }
}

}  // namespace qv
