#!/bin/sh
# Checks a built .deb as a player's machine would see it: extracted into a scratch folder, the
# program runs from there and plays every scene of the content it carries (no --content), the
# desktop entry and metainfo validate, and lintian finds no error (its warnings are printed).
# usage: check-package.sh revline_X.Y.Z_amd64.deb
set -eu
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/revline-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"
revline=$root/usr/bin/revline
content=$root/usr/share/revline
fail() { echo "check-package: $*" >&2; exit 1; }

# Nothing may lead the program back to the source tree.
unset REVLINE_CONTENT
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"

version=$("$revline" --version) || fail "--version failed"
expected="revline $(dpkg-deb -f "$deb" Version)"
[ "$version" = "$expected" ] || fail "--version says '$version', the package is '$expected'"
echo "check-package: $version"

checked=$("$revline" --check-content) || fail "content check failed: $checked"
case $checked in
  *" in $content") echo "check-package: $checked" ;;
  *) fail "the content check did not use the packaged content: $checked" ;;
esac

# One scenario through every scene of the catalogue.
python3 - "$content/scenes.json" >"$work/every-scene.rls" <<'EOF'
import json, sys
for name in json.load(open(sys.argv[1]))["scenes"]:
    print(f'load "{name}"\nframes 30\nexpect-scene "{name}"')
EOF
"$revline" --headless --prefs "$work/progress.db" --script "$work/every-scene.rls" --log "$work/log.txt" ||
  { tail -n 40 "$work/log.txt"; fail "the scenario through every scene failed"; }

# The window, drawing and sound module (lib/revline/modules) loads from the package: a frame drawn offscreen.
printf 'frames 1\nscreenshot "%s"\n' "$work/frame.png" >"$work/one-frame.rls"
SDL_VIDEODRIVER=offscreen "$revline" --headless --render --prefs :memory: --script "$work/one-frame.rls" \
  --log "$work/render-log.txt" || { tail -n 20 "$work/render-log.txt"; fail "no frame drawn with --render"; }
[ -s "$work/frame.png" ] || fail "--render saved no frame"

desktop-file-validate "$root/usr/share/applications/revline.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.revline.Revline.metainfo.xml" || fail "metainfo"
for size in 48 128 256; do
  [ -s "$root/usr/share/icons/hicolor/${size}x$size/apps/revline.png" ] || fail "no ${size}px icon"
done
[ -s "$root/usr/share/icons/hicolor/scalable/apps/revline.svg" ] || fail "no scalable icon"

status=0
lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 || status=$?
# Its complaint about running as root is not about the package.
grep -v '^running with root privileges' "$work/lintian.txt" || true
[ "$status" -eq 0 ] || fail "lintian found errors"
echo "check-package: $(basename "$deb") ok ($(du -k "$deb" | cut -f1) KiB)"
