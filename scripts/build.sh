#!/bin/sh
# Configures and builds a preset (default: release). usage: build.sh [release|debug|asan]
set -eu
preset=${1:-release}
cd "$(dirname "$0")/.."
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
