#pragma once

namespace qv {

// The game's version text, from the build (the project's version).
inline constexpr const char* gameVersion = QV_GAME_VERSION;

}  // namespace qv
