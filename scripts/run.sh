#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game: in a window where there is a
# display, otherwise a headless race the player's car drives by itself, ending with its
# report. Arguments go to the game.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
game="${QV_BUILD_DIR:-$top/build}/quorvane"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "run: no display found, racing headless on autopilot"
if [ "$#" -gt 0 ]; then
  exec "$game" --headless "$@"
fi
exec "$game" --headless --scene 2 --autoplay --report /dev/stdout
