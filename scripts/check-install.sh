#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Proves that an install works away from the source: copies the tree, builds the package
# there (scripts/package.sh), installs into a staging folder with the prefix /usr, moves
# the copy and its build away, then validates the content, runs the game headless and in
# a window from the staged files, checks the desktop entry and the metainfo, and reads what
# the package declares and holds.
# Usage: check-install.sh [--install-deb]
#   --install-deb  also installs the package with apt-get, runs the installed game from
#                  another folder, and removes the package again (needs root or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
install_deb=0
[ "${1:-}" = "--install-deb" ] && install_deb=1
root=$(mktemp -d /tmp/pawclinic-install-XXXXXX)
trap 'rm -rf "$root"' EXIT
say() { echo "check-install: $*" >&2; }
fail() { echo "check-install: FAILED: $*" >&2; exit 1; }

src=$root/src build=$root/build stage=$root/stage
mkdir -p "$src"
git ls-files -co --exclude-standard -z | xargs -0 cp --parents -t "$src"
say "building the package from a copy of the tree"
deb=$(bash "$src/scripts/package.sh" "$build" | tail -n 1)
DESTDIR=$stage cmake --install "$build" >/dev/null
cp "$deb" "$root/"
deb=$root/$(basename "$deb")
mv "$src" "$root/src-moved" && mv "$build" "$root/build-moved"

game=$stage/usr/games/pawclinic
cd "$root"
export SDL_AUDIODRIVER=dummy
say "the staged game, with the source and build trees moved away"
SDL_VIDEODRIVER=dummy "$game" --validate | grep -q "in $stage/usr/share/games/pawclinic/content" \
  || fail "the staged game does not validate its own content"
SDL_VIDEODRIVER=dummy "$game" --headless --seconds 6 --store "$root/h.db" --trace "$root/h.jsonl" \
  || fail "the staged game does not run headless"
grep -q '"ev":"scene"' "$root/h.jsonl" && tail -n 1 "$root/h.jsonl" | grep -q '"ev":"quit"' \
  || fail "the headless run loads no scene or does not end with quit"
SDL_VIDEODRIVER=dummy "$game" --headless --launch CATVIEW --seconds 0.5 --screenshot-dir "$root/shots" --store "$root/s.db" \
  --trace "$root/s.jsonl" && ls "$root/shots"/*.png >/dev/null \
  || fail "the staged game takes no screenshot (its window library)"
if command -v xvfb-run >/dev/null; then
  xvfb-run -a "$game" --seconds 3 --store "$root/w.db" --trace "$root/w.jsonl" \
    || fail "the staged game does not open its window"
  tail -n 1 "$root/w.jsonl" | grep -q '"ev":"quit"' || fail "the windowed run does not end with quit"
fi

say "desktop entry, metainfo, icons and manual"
share=$stage/usr/share
desktop-file-validate "$share/applications/org.pawclinic.pawclinic.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$share/metainfo/org.pawclinic.pawclinic.metainfo.xml" >/dev/null \
  || fail "metainfo"
for size in 16 22 24 32 48 64 128 256 512; do
  [ -s "$share/icons/hicolor/${size}x${size}/apps/org.pawclinic.pawclinic.png" ] || fail "no ${size}px icon"
done
[ -s "$share/icons/hicolor/scalable/apps/org.pawclinic.pawclinic.svg" ] || fail "no scalable icon"
[ -s "$share/man/man6/pawclinic.6" ] || fail "no manual page"
[ -s "$share/doc/pawclinic/copyright" ] || fail "no copyright file"

say "the package: $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libbox2d libsqlite3-0 \
           libfontconfig1 fonts-dejavu-core fonts-noto-color-emoji; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib (Depends: $depends)"
done
files=$(dpkg-deb -c "$deb")
grep -q " ./usr/lib/.*pawclinic/libpawclinic-game.so\$" <<<"$files" || fail "the package lacks the game's library"
grep -q " ./usr/lib/.*pawclinic/libpawclinic-window.so\$" <<<"$files" || fail "the package lacks the window library"
for f in ./usr/games/pawclinic ./usr/share/games/pawclinic/content/scenes/0_splash.json \
         ./usr/share/applications/org.pawclinic.pawclinic.desktop ./usr/share/metainfo/org.pawclinic.pawclinic.metainfo.xml; do
  grep -q " $f\$" <<<"$files" || fail "the package lacks $f"
done

if [ "$install_deb" = 1 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  say "installing the package"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "$deb" >/dev/null
  mkdir -p "$root/anywhere" && cd "$root/anywhere"
  SDL_VIDEODRIVER=dummy /usr/games/pawclinic --validate | grep -q "/usr/share/games/pawclinic/content" \
    || fail "the installed game does not find its content"
  SDL_VIDEODRIVER=dummy /usr/games/pawclinic --headless --seconds 6 --store "$root/i.db" --trace "$root/i.jsonl" \
    || fail "the installed game does not run"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y pawclinic >/dev/null
fi
say "ok"
