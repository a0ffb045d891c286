#pragma once

namespace qv {

class RacePause;

// The race's pause: a canvas over everything with "PAUSED", shown while the player is away.
RacePause* BuildPauseOverlay();

}  // namespace qv
