#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds the game and its
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer (into build-asan/, without the
# benchmarks) and runs every test there too. Any sanitizer report fails the run. Without a display
# the tests run under a virtual X server, so the window tests run too (the rest need no X server).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/scripts/install-deps.sh"

run_suite() {
  local run=(ctest --output-on-failure -j "$(nproc)" --timeout 900)
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
  fi
  (cd "$1" && "${run[@]}")
}

build_dir="${QV_BUILD_DIR:-$top/build}"
QV_BUILD_DIR="$build_dir" "$top/scripts/build.sh"
run_suite "$build_dir"

# The sanitizers stop the program at their first report. Leak checking stays on; only leaks
# inside the system's graphics, windowing, audio and bus libraries are suppressed (lsan.supp).
# The build runs under the same options, as test discovery starts every test program.
# intercept_tls_get_addr=0: this toolchain's leak checker misreads the thread-local blocks of the
# GL driver's threads and crashes while scanning them; static thread-locals are still scanned.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$top/scripts/ubsan.supp"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
sanitize_dir="${QV_SANITIZE_BUILD_DIR:-$top/build-asan}"
QV_BUILD_DIR="$sanitize_dir" \
  QV_CMAKE_ARGS="${QV_CMAKE_ARGS:-} -DQV_SANITIZE=address,undefined -DQV_BUILD_BENCH=OFF" \
  "$top/scripts/build.sh"
run_suite "$sanitize_dir"
