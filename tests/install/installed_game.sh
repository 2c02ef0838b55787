#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays the installed game from an
# unrelated working folder, as a player would after `cmake --install`.
#   installed_game.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake=$1 build=$2 version=$3

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessmoor-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix work=$scratch/work
export XDG_DATA_HOME=$scratch/xdg
unset TESSMOOR_DATA_DIR
mkdir -p "$work"

fail() { echo "installed_game: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for f in bin/tessmoor share/tessmoor/scenes/Boot.json share/tessmoor/scenes/Gameplay.json \
         share/tessmoor/input/InputMap.json share/applications/tessmoor.desktop share/doc/tessmoor/README.md; do
  [ -f "$prefix/$f" ] || fail "$f was not installed"
done
for s in 16 24 32 48 64 128 256 512; do
  [ -f "$prefix/share/icons/hicolor/${s}x$s/apps/tessmoor.png" ] || fail "no ${s}x$s icon"
done
[ ! -e "$prefix/share/tessmoor/tools" ] || fail "the content generators were installed"

cd "$work"
game=$prefix/bin/tessmoor
[ "$("$game" --version)" = "tessmoor $version" ] || fail "--version: $("$game" --version)"

"$game" validate | tail -1 | grep -q "no errors" || fail "the installed content does not validate"

# The bot plays a level through the installed content.
out=$("$game" autoplay --mission 1 --level 1) || fail "the bot did not win mission 1 level 1: $out"
echo "$out" | grep -q "1 of 1 levels won" || fail "unexpected autoplay report: $out"

# Save data goes to the XDG data folder, never the working folder.
"$game" --headless --frames 30
"$game" prefs set UserCash 4321 >/dev/null
[ "$("$game" prefs get UserCash)" = 4321 ] || fail "the save data did not keep UserCash"
[ -f "$XDG_DATA_HOME/tessmoor/prefs.sqlite" ] || fail "no save data in $XDG_DATA_HOME/tessmoor"
[ -z "$(ls -A "$work")" ] || fail "the game wrote into its working folder: $(ls -A "$work")"

# Without its content the installed game says where it looked, and never
# falls back to the source tree it was built from.
rm -rf "$prefix/share/tessmoor"
set +e
msg=$("$game" --headless --frames 1 2>&1); code=$?
set -e
[ "$code" = 2 ] || fail "exit code $code without content"
echo "$msg" | grep -qF "$prefix/bin/content" || fail "the message does not name $prefix/bin/content: $msg"
echo "$msg" | grep -qF "$prefix/share/tessmoor" || fail "the message does not name $prefix/share/tessmoor: $msg"
echo "$msg" | grep -q -- "--content DIR" || fail "the message does not say how to name the folder: $msg"
[ "$(echo "$msg" | grep -c "^  ")" = 2 ] || fail "tried other folders than the two installed ones: $msg"
echo "installed_game: ok"
