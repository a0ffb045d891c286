#pragma once

namespace qv {

// The player's graphics quality level (0 to 4) from the live record; the top level when
// there is no record yet.
int PlayerQualityLevel();

}  // namespace qv
