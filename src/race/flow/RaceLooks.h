#pragma once

#include <memory>

#include "engine/render/PostProcessProfile.h"

namespace qv {

// The race's two screen looks, handed to the race manager's volume profiles: entry 0 the
// everyday look, entry 1 the boost look (richer colour, dark edges, speed blur).
class RaceLooks {
public:
    static std::shared_ptr<PostProcessProfile> Normal();
    static std::shared_ptr<PostProcessProfile> Boost();
};

}  // namespace qv
