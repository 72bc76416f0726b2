#!/bin/sh
# Configures and builds a preset (default: release), everything or only the targets named.
# usage: build.sh [release|debug|asan] [TARGET...]
# REVLINE_WERROR=ON turns compiler warnings into errors (CI); REVLINE_JOBS caps parallel jobs.
set -eu
preset=${1:-release}
[ $# -gt 0 ] && shift
cd "$(dirname "$0")/.."
cmake --preset "$preset" ${REVLINE_WERROR:+-DREVLINE_WERROR=$REVLINE_WERROR} >/dev/null
[ $# -gt 0 ] && set -- --target "$@"
cmake --build --preset "$preset" -j "${REVLINE_JOBS:-$(nproc)}" "$@"
