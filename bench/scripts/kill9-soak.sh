#!/usr/bin/env bash
# Kills the real headless game with SIGKILL at random moments of a survival run, KILLS times on one
# data folder, and checks that settings.json is always whole and loses at most the last few seconds
# of coin changes; then runs two games on one folder. Prints the figures; exit code 1 on a failure.
#   bench/scripts/kill9-soak.sh [KILLS] [BINARY]     (defaults: 100, the release build, else debug)
set -euo pipefail
cd "$(dirname "$0")/../.."
kills="${1:-100}"
binary="${2:-}"
if [ -z "$binary" ]; then
  for candidate in build/release/app/quorvane build/debug/app/quorvane; do
    [ -x "$candidate" ] && { binary="$candidate"; break; }
  done
fi
[ -x "${binary:-}" ] || { echo "No game binary: build it (cmake --build --preset release --target quorvane) or name one." >&2; exit 2; }
python3 bench/scripts/progress_soak.py kill9 --binary "$binary" --kills "$kills" ${KILL9_ARGS:-}
python3 bench/scripts/progress_soak.py two-games --binary "$binary" --max-delay 2
