#!/bin/sh
# Fails when content/ differs from what its generators make of it, naming the files.
# usage: check-generated.sh     (run from anywhere; needs python3 only)
# The generators run on a scratch copy, so the tree is never touched; content/previews is left as
# it is (its pictures come from the machine's OpenGL driver: python3 -m content.tools previews).
set -eu
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tree"
cp -R content "$scratch/tree/content"
find "$scratch/tree" -name __pycache__ -prune -exec rm -rf {} +
if ! (cd "$scratch/tree" && PYTHONDONTWRITEBYTECODE=1 python3 -m content.tools >"$scratch/log" 2>&1); then
  cat "$scratch/log"
  echo "check-generated: the content generators failed (python3 -m content.tools)"
  exit 1
fi
bad=$(diff -rq -x __pycache__ content "$scratch/tree/content" | sed \
  -e "s|^Files content/\([^ ]*\) and .* differ\$|  content/\1 (not what the generators make)|" \
  -e "s|^Only in $scratch/tree/content\([^:]*\): \(.*\)\$|  content\1/\2 (made, not in the tree)|" \
  -e "s|^Only in content\([^:]*\): \(.*\)\$|  content\1/\2 (no generator makes it)|")
[ -z "$bad" ] && exit 0
echo "Generated content out of date (python3 -m content.tools regenerates it from the project root):"
echo "$bad"
exit 1
