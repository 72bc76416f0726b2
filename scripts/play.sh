#!/bin/sh
# One command for a newcomer: install what is missing, build the game (only the game: tests and
# benchmarks are for scripts/test.sh), check its content, start it.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
mkdir -p build
echo "Building Revline (the first build takes a few minutes)..."
if ! ./scripts/build.sh release revline >build/play-build.log 2>&1; then
  tail -n 40 build/play-build.log
  echo "The build failed; the whole output is in build/play-build.log" >&2
  exit 1
fi
if ! problems=$(./build/release/revline --check-content 2>&1); then
  echo "$problems" >&2
  exit 1
fi
exec ./build/release/revline "$@"
