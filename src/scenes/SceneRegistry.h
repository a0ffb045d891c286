#pragma once

#include "engine/core/World.h"

namespace qv {

// Lists every scene of the game under its build index and name.
void RegisterGameScenes(World& world);

}  // namespace qv
