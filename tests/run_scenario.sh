#!/bin/sh
# Runs one scenario script headless on a fresh progress store file of its own. A line
# "# data: tests/fixtures/NAME" in the script copies that folder's files beside the store first.
# usage: run_scenario.sh REVLINE SCRIPT CONTENT_DIR
set -u
revline=$1
script=$2
content=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/revline-scenario.XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$(sed -n 's/^# data: *//p' "$script" | head -n 1)
if [ -n "$data" ]; then
  cp -R "$(dirname "$0")/../$data/." "$work/" || exit 2
fi
XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_PICTURES_DIR="$work/pictures" \
SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
  "$revline" --headless --content "$content" --prefs "$work/progress.db" --script "$script" --log "$work/log.txt"
rc=$?
if [ $rc -ne 0 ]; then
  echo "--- last log lines ---"
  tail -n 40 "$work/log.txt" 2>/dev/null
fi
exit $rc
