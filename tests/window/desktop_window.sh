#!/usr/bin/env bash
# A new desktop player's first minutes in a real X window (Xvfb), driven with
# xdotool as a person would: a fresh save, the menu tutorial's callouts from
# PLAY to DEPLOY (and none over the exit dialog), the in-mission tutorial, the
# first level lost on its clock, RESTART, then the window closed. Each step
# waits on what the game shows or records (its analytics log, its save data,
# the picture), never on a fixed sleep, so a loaded machine only makes it slower.
#
#   desktop_window.sh TESSMOOR CONTENT OUT CLOSEWINDOW
# CONTENT is the shipped content with a short level clock (fixture short_clock),
# OUT receives the screenshots (kept for a look when a step fails), CLOSEWINDOW
# is the window manager's close button (tests/window/closewindow.c).
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

bin=$1
content=$2
out=$3
closewindow=$4
W=1280 H=720  # the menus' and the HUD's reference size: the coordinates below are theirs

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"; exit 77; }
done
for tool in import convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool (imagemagick) is not installed; scripts/install-deps.sh installs it"; exit 1; }
done

here=$(cd "$(dirname "$0")" && pwd)
rm -rf -- "${out:?}"
mkdir -p "$out"
data=$out/data
mkdir -p "$data"
events=$data/tessmoor/events.jsonl
xvfb_pid="" game_pid="" step="starting"

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

fail() {
  echo "FAIL at '$step': $*"
  [ -n "${win:-}" ] && import -window "$win" "$out/failed.png" 2>/dev/null && echo "  the window then: $out/failed.png"
  echo "  the game's last messages:"
  tail -n 15 "$out/game.err" 2>/dev/null | sed 's/^/    /'
  exit 1
}

# wait_for SECONDS WHAT COMMAND...: polls until COMMAND succeeds.
# The limits are for an idle machine; WINDOW_TEST_SLACK (default 4) stretches
# them for a machine busy with the rest of the suite, where the game draws slowly.
wait_for() {
  local seconds=$(($1 * ${WINDOW_TEST_SLACK:-4})) what=$2
  shift 2
  local until=$((SECONDS + seconds))
  while ! "$@"; do
    [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null && fail "the game exited while waiting for $what"
    [ "$SECONDS" -ge "$until" ] && fail "no $what after ${seconds}s"
    sleep 0.25
  done
  [ -n "${TRACE:-}" ] && echo "    $what: $((SECONDS + seconds - until))s"
  return 0
}

begin() { step=$1; echo "[${SECONDS}s] $1"; }
game() { XDG_DATA_HOME=$data "$bin" "$@"; }
# Events the game has logged whose text starts so (each is one JSON line).
logged() {
  local n
  n=$(grep -c "^{\"text\":\"$1" "$events" 2>/dev/null)
  echo "${n:-0}"
}
logged_at_least() { [ "$(logged "$1")" -ge "$2" ]; }
pref_is() { [ "$(game prefs get "$1" 2>/dev/null)" = "$2" ]; }

shot() { import -window "$win" "$out/$1.png" 2>/dev/null; }
# The share of a region's pixels in a colour class; regions are WxH+X+Y of the
# window, sampled every fourth pixel.
declare -A colour=(
  [orange]="r>0.78&&g>0.55&&g<0.8&&b<0.4"  # callouts and the main buttons
  [red]="r>0.7&&g<0.3&&b<0.3"              # the FIRE button's target, HEAL
  [white]="r>0.93&&g>0.93&&b>0.93"         # the stick's knob
)
share() {
  convert "$1" -crop "$2" +repage -sample 25% -fx "(${colour[$3]})?1:0" -format "%[fx:mean]" info: 2>/dev/null
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
# shows REGION COLOUR SHARE: the window's picture now has at least SHARE of COLOUR there.
shows() { shot now && at_least "$(share "$out/now.png" "$1" "$2")" "$3"; }
hides() { shot now && ! at_least "$(share "$out/now.png" "$1" "$2")" "$3"; }
# The share of a region's pixels that differ between two pictures by more than a shade.
differs() {
  local a=$out/.a.ppm b=$out/.b.ppm n
  convert "$1" -crop "$3" +repage -sample 25% "$a" && convert "$2" -crop "$3" +repage -sample 25% "$b" || return 1
  n=$(compare -metric AE -fuzz 12% "$a" "$b" null: 2>&1)
  convert "$a" -format "%[fx:$n/(w*h)]" info:
}
# A region drawn the same in two pictures in a row: no transition is running
# over it (the menus' fade eats a click while it covers the screen).
still() { shot still && shot now && ! at_least "$(differs "$out/still.png" "$out/now.png" "$1")" 0.002; }
# click X Y REGION: a left click once REGION (the button's) has stopped changing.
click() {
  wait_for 15 "a still picture around ($1, $2)" still "$3"
  xdotool mousemove --window "$win" "$1" "$2" sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
}
key() { xdotool key --window "$win" "$1"; }

# What the touch controls look like at this size, from the same HUD headless
# (a touch screen there), so the window's check below can tell them apart.
fire=130x130+60+520 stick=200x200+1030+470
begin "the touch reference"
(cd "$out" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" run "$here/touch_hud.scn" \
  --prefs :memory: >"$out/touch_hud.log" 2>&1) || fail "$(tail -n 5 "$out/touch_hud.log")"
at_least "$(share "$out/touch_hud.png" $fire red)" 0.05 && at_least "$(share "$out/touch_hud.png" $stick white)" 0.05 ||
  fail "the touch HUD's FIRE button and stick are not where this test looks ($out/touch_hud.png)"

begin "starting Xvfb"
# Xvfb picks a free display itself and writes its number, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 ${W}x${H}x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
display_known() { [ -s "$out/display" ]; }
wait_for 30 "X display ($(cat "$out/xvfb.log" 2>/dev/null))" display_known
export DISPLAY=:$(head -n 1 "$out/display")

begin "a fresh start"
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$data "$bin" --window ${W}x${H} --content "$content" >"$out/game.out" 2>"$out/game.err" &
game_pid=$!
window_up() { win=$(xdotool search --pid "$game_pid" 2>/dev/null | tail -n 1) && [ -n "$win" ]; }
wait_for 30 "game window" window_up
wait_for 60 "main menu" logged_at_least "Screen 1 Main Menu" 1

begin "the start screen's callout"
play=420x85+64+270 beside_play=768x396+512+108
wait_for 30 "callout beside PLAY" shows $beside_play orange 0.06
cp "$out/now.png" "$out/1-start.png"
# The exit dialog comes up clear of the callout, which waits for its return.
click 176 648 64x64+144+616
exit_dialog=568x328+356+196
wait_for 15 "exit dialog's QUIT" shows 220x64+670+436 red 0.5
cp "$out/now.png" "$out/1-exit.png"
at_least "$(share "$out/1-exit.png" $exit_dialog orange)" 0.03 && fail "the callout covers the exit dialog ($out/1-exit.png)"
click 500 468 220x64+390+436
wait_for 15 "callout beside PLAY again" shows $beside_play orange 0.06
click 274 314 $play

begin "the command center's callout"
wait_for 30 "command center" logged_at_least "Screen 2 Economy Screen" 1
wait_for 30 "callout over CAMPAIGN" shows 1280x216+0+36 orange 0.06
cp "$out/now.png" "$out/2-command-center.png"
click 180 330 280x330+40+165

begin "the operations"
wait_for 30 "operation selection" logged_at_least "Screen 3 Mission Selection" 1
wait_for 30 "AWP card" shows 100x40+137+342 orange 0.15
cp "$out/now.png" "$out/3-operations.png"
click 187 380 280x430+47+165

begin "the level briefing"
wait_for 30 "level selection" logged_at_least "Screen 4 Level Selection" 1
deploy=250x72+962+568
wait_for 30 "DEPLOY" shows $deploy orange 0.5
wait_for 10 "callout beside DEPLOY" shows 410x92+490+560 orange 0.3
cp "$out/now.png" "$out/4-level.png"
click 1087 605 $deploy

begin "the in-mission tutorial"
wait_for 60 "mission start" logged_at_least "Game Start" 1
got_it=220x60+856+368
wait_for 40 "tutorial's GOT IT" shows $got_it orange 0.5
cp "$out/now.png" "$out/5-tutorial.png"
click 966 398 $got_it
wait_for 15 "tutorial done in the save data" pref_is TutorialOfGameplay 1

begin "the desktop HUD"
heal=140x54+870+12
wait_for 15 "HEAL button" shows $heal red 0.3
cp "$out/now.png" "$out/6-hud.png"
for region in $fire:red $stick:white; do
  at_least "$(share "$out/6-hud.png" "${region%%:*}" "${region##*:}")" 0.01 &&
    fail "touch controls drawn on a keyboard-and-mouse HUD ($out/6-hud.png, region ${region%%:*})"
done

# The captured mouse turns the view: the skyline moves across the window.
skyline=1280x140+0+300
xdotool mousemove_relative -- 240 0
turned() { shot now && at_least "$(differs "$out/6-hud.png" "$out/now.png" $skyline)" 0.3; }
wait_for 10 "the view turned by the mouse" turned
cp "$out/now.png" "$out/6-turned.png"

begin "the first level lost"
wait_for 60 "failure" logged_at_least "Game Fail" 1
restart=230x64+395+381
wait_for 30 "failure dialog's RESTART" shows $restart orange 0.5
cp "$out/now.png" "$out/7-failed.png"
pref_is UserEnergy 11 || fail "energy after one deployment: $(game prefs get UserEnergy)"
click 510 413 $restart

begin "the retry"
wait_for 60 "the mission again" logged_at_least "Game Start" 2
ok=220x64+183+572
wait_for 40 "briefing's OK" shows $ok orange 0.5
cp "$out/now.png" "$out/8-retry.png"
wait_for 15 "a restart's energy" pref_is UserEnergy 10
click 293 604 $ok
wait_for 15 "HEAL button" shows $heal red 0.3

begin "the pause"
key Escape
wait_for 15 "pause dialog's RESUME" shows 300x50+490+207 orange 0.5
# Paused, the pointer is the UI's: it moves on the screen and turns nothing.
cp "$out/now.png" "$out/10-paused.png"
before=$(xdotool getmouselocation --shell | grep '^X=')
xdotool mousemove_relative -- 240 0
moved() { [ "$(xdotool getmouselocation --shell | grep '^X=')" != "$before" ]; }
wait_for 10 "the free pointer to move" moved
sleep 0.5  # a turn would show within a few frames
shot now
at_least "$(differs "$out/10-paused.png" "$out/now.png" 400x140+0+300)" 0.05 &&
  fail "moving the free pointer on the pause dialog turned the view ($out/now.png)"
begin "closing the window"
"$closewindow" "$win" || fail "could not ask the window to close"
for _ in $(seq $((120 * ${WINDOW_TEST_SLACK:-4}))); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.25; done
kill -0 "$game_pid" 2>/dev/null && fail "the game is still running 30 s after its window was closed"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status"
pref_is TutorialOfGameplay 1 && pref_is UserEnergy 10 || fail "the save data lost the session's progress"
echo "PASS: fresh start, menu tutorial, lost first level, retry and close in a real window (pictures in $out)"
