#!/usr/bin/env bash
# Configures and builds the game, its tools, tests and benchmarks into build/.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${QV_BUILD_DIR:-$top/build}"
build_type="${QV_BUILD_TYPE:-RelWithDebInfo}"
cmake -S "$top" -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" ${QV_CMAKE_ARGS:-}
cmake --build "$build_dir" -j "$(nproc)"
