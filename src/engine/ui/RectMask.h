#pragma once

#include "engine/core/Component.h"

namespace qv {

// Clips everything under its object to its rect, for drawing and for pointers (a scrolling row's
// viewport). A turned rect clips to the box around it.
class RectMask : public Component {};

}  // namespace qv
