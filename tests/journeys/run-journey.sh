#!/bin/sh
# run-journey.sh GAME SCRIPT OUTDIR: plays SCRIPT headless for a new player, from OUTDIR.
set -u
game=$1 script=$2 out=$3
mkdir -p "$out" || exit 2
player=$(mktemp -d "${TMPDIR:-/tmp}/qv-journey-XXXXXX") || exit 2
cd "$out" && "$game" --headless --seed 1 --data-dir "$player" --play "$script" --report report.json --ui-tree ui-tree.json
status=$?
rm -rf "$player"
exit $status
