#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Without a display the tests
# run under a virtual X server, so the window tests run too (the rest need no X server).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
cd "${QV_BUILD_DIR:-$top/build}"
run=(ctest --output-on-failure -j "$(nproc)" --timeout 900)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
fi
"${run[@]}"
