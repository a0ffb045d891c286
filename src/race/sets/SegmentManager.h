#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

// Shows one of the track's alternative segments, chosen at random, each time the track comes up.
class SegmentManager : public Behaviour {
   public:
    std::vector<GameObject*> objs;

    void OnEnable() override;
};

}  // namespace qv
