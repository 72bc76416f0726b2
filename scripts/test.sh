#!/bin/sh
# One command for a newcomer: install what is missing, build, run every test headless.
# usage: test.sh [release|asan]
set -eu
preset=${1:-release}
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh "$preset"
# Tests that draw need a display; give them a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset "$preset" -j "${REVLINE_JOBS:-$(nproc)}"
fi
exec ctest --preset "$preset" -j "${REVLINE_JOBS:-$(nproc)}"
