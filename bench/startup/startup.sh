#!/usr/bin/env bash
# Times the game's start as whole processes, each beside `quorvane --help` in one farm-bench
# run, so the machine's drift between commands does not move the ratio:
#   the headless first frame of a returning player (the menu) and of a new player (whose
#   menu asks for the tutorial race, built at the end of that frame), the scene list, a whole
#   headless autoplay race and the windowed first frame under Xvfb.
# Usage: bench/startup/startup.sh [QUORVANE] [BASELINE_QUORVANE]
#   QV_SAVE_TOOL names quorvane-save (default: tools/save/quorvane-save beside QUORVANE).
#   With a second binary every case is timed against that binary's same case instead
#   (before and after a change). RUNS sets the runs per case (default 7).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
qv="${1:-$top/build/quorvane}"
base="${2:-}"
runs="${RUNS:-7}"
export QV_DATA_DIR="${QV_DATA_DIR:-$top/data}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

save_tool="${QV_SAVE_TOOL:-$(dirname "$qv")/tools/save/quorvane-save}"
if [[ ! -x "$save_tool" ]]; then
    echo "startup.sh: no quorvane-save at $save_tool (QV_SAVE_TOOL names it)" >&2
    exit 2
fi

# Player folders made by a first run, so no case pays for a first-run record: a new player's
# (a first run leaves the tutorial to come) and a returning player's (the tutorial done).
# One pair per binary.
make_folders() {
    local program="$1" new="$2" returning="$3"
    "$program" --headless --scene 0 --frames 1 --data-dir "$new" >/dev/null 2>&1
    cp -r "$new" "$returning"
    "$save_tool" get --data-dir "$returning" --record player |
        sed 's#<showTutorial>true#<showTutorial>false#' |
        "$save_tool" put --data-dir "$returning" --record player
}
make_folders "$qv" "$work/a" "$work/ar"
[[ -n "$base" ]] && make_folders "$base" "$work/b" "$work/br"

bench() {
    local name="$1"; shift
    local yard
    if [[ -n "$base" ]]; then yard="${*//$qv/$base}"; yard="${yard//$work\/a/$work/b}"
    else yard="$qv --help"; fi
    echo "== $name: A = $*"
    echo "   B = $yard"
    farm-bench -n "$runs" --timeout 600 --vs "$yard" -- "$@" | grep -E '(A|B) (cpu|wall) s|A/B (cpu|wall)|exit' || true
}

[[ -n "$base" ]] && bench "help" "$qv" --help
bench "headless menu, first frame (returning player)" "$qv" --headless --scene 0 --frames 1 --data-dir "$work/ar"
bench "headless first frame, new player (into the tutorial race)" "$qv" --headless --scene 0 --frames 1 --data-dir "$work/a"
bench "scene list" "$qv" --list-scenes
bench "headless autoplay race" "$qv" --headless --scene 2 --autoplay --data-dir "$work/a"
if command -v xvfb-run >/dev/null; then
    bench "windowed first frame (Xvfb)" xvfb-run -a "$qv" --frames 1 --data-dir "$work/a"
    bench "Xvfb alone, for scale" xvfb-run -a true
fi

# The race's own clocks: game seconds run against the process's wall time.
"$qv" --headless --scene 2 --autoplay --data-dir "$work/a" --report "$work/race.json" >/dev/null 2>&1
start=$(date +%s.%N)
"$qv" --headless --scene 2 --autoplay --data-dir "$work/a" --report "$work/race.json" >/dev/null 2>&1
end=$(date +%s.%N)
python3 - "$work/race.json" "$start" "$end" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
wall = float(sys.argv[3]) - float(sys.argv[2])
print(f"race: realSeconds {r['realSeconds']:.2f}, gameSeconds {r['gameSeconds']:.2f}, "
      f"process wall {wall:.3f} s, {r['gameSeconds'] / wall:.0f}x real time as a process "
      f"(game seconds over wall seconds; {r['realSeconds'] / wall:.0f}x by the run's own real clock)")
PY
