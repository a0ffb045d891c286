#pragma once

#include "engine/core/Scene.h"

namespace qv {

// A few objects circling a point: proves the loop until the game's own scenes exist.
void BuildDemoScene(Scene& scene);

}  // namespace qv
