#pragma once

#include "garage/CarProperties.h"

namespace qv {

// The authored asset of one car.
struct CarPropertiesScriptable {
    CarProperties carProperties;
};

}  // namespace qv
