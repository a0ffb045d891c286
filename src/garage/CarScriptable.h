#pragma once

#include <vector>

#include "garage/CarPropertiesScriptable.h"

namespace qv {

// The car catalogue. A car's position in the list is its catalogue index, the index of
// every per-car array of the player record.
struct CarScriptable {
    std::vector<CarPropertiesScriptable> carPropertiesScriptables;
};

}  // namespace qv
