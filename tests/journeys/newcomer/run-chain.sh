#!/usr/bin/env bash
# Plays journey scripts one after the other on one fresh data folder, as one player starting
# the game again and again: each run must hold every line and end with exit status 0. A script
# written as window:FILE is played in a window (under xvfb-run), the others headless, with the
# player's car driving itself.
#   run-chain.sh QUORVANE SCRIPT...
set -u
game="$1"
shift
data="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-journey-XXXXXX")"
trap 'rm -rf "$data"' EXIT
for script in "$@"; do
  case "$script" in
    window:*) xvfb-run -a "$game" --size 1280x720 --data-dir "$data" --play "${script#window:}" ;;
    *) "$game" --headless --autoplay --data-dir "$data" --play "$script" ;;
  esac
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "run-chain: $script ended with exit status $status" >&2
    exit 1
  fi
done
