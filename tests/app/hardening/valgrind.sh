#!/bin/sh
# Memcheck on headless play: one full flow (buying, driving, pausing, restarting) and one round trip
# through every scene. Any memory error or definite leak fails (status 3).
# usage: valgrind.sh REVLINE_BINARY
set -eu
here=$(cd "$(dirname "$0")" && pwd)
revline=$1
command -v valgrind >/dev/null 2>&1 || { echo "valgrind.sh: valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/revline-valgrind.XXXXXX")
trap 'rm -rf "$work"' EXIT
for script in "$here/valgrind_flow.rls" "$here/soak_cycle.rls"; do
  echo "valgrind: $(basename "$script")"
  XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
    valgrind -q --error-exitcode=3 --leak-check=full --errors-for-leak-kinds=definite \
      --suppressions="$here/valgrind.supp" \
      "$revline" --headless --content "$here/../../../content" --prefs "$work/progress.db" \
      --script "$script" --log "$work/log.txt"
  rm -f "$work"/progress.db*
done
