#!/bin/sh
# Fails when a tracked C++ file differs from .clang-format's style, naming the files.
# usage: check-format.sh        (run from anywhere; needs clang-format 14, Debian 12's)
set -eu
cd "$(dirname "$0")/.."
bad=$(git ls-files '*.cpp' '*.h' | while read -r f; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"
done)
[ -z "$bad" ] && exit 0
echo "Not in the tree's style (clang-format -i FILE fixes each):"
echo "$bad"
exit 1
