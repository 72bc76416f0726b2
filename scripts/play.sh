#!/bin/sh
# One command for a newcomer: install what is missing, build, start the game.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh release
exec ./build/release/revline "$@"
