#pragma once

#include "garage/CarModifiers.h"

namespace qv {

// The authored asset of the shared parts.
struct GenericCarModifiers {
    CarModifiers carModifiers;
};

}  // namespace qv
