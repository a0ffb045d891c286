#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game: in a window where there is a
# display, otherwise a short headless run that says what it did. Arguments go to the game.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
game="${QV_BUILD_DIR:-$top/build}/quorvane"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "run: no display found, running headless"
exec "$game" --headless --seconds 20 --report /dev/stdout "$@"
