#!/usr/bin/env bash
# A new user's first hours with the real mubo.exe under Wine, driven with
# xdotool on the display scripts/test-windows started (1024x768, openbox),
# and checked through the files it writes, its window titles and
# screenshots: the welcome, the preferences with a drive, the search,
# ticking an artist, adding a song, playing it, saving the playlist as the
# default, quitting; then the compact start playing the default playlist,
# and Large.
#
#   journey_test.sh <mubo.exe> <folder of tone1.mp3> <folder for the screenshots>
set -euo pipefail
source "$(dirname "$0")/../app/session.sh" # patience, wait_until
exe="$1" tones="$2" shots="$3"
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }
mkdir -p "$shots"
work="$(mktemp -d)"
mubo_pid=
# A Wine server sees the drive letters that were there when it started: the
# journey runs alone, so it starts the run's server again around its drive.
restart_wine_server() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    setsid wineserver -p </dev/null >/dev/null 2>&1 || true
}
cleanup() {
    [ -z "$mubo_pid" ] || kill "$mubo_pid" 2>/dev/null || true
    rm -f "$WINEPREFIX/dosdevices/m:"
    restart_wine_server
    rm -rf "$work"
}
trap cleanup EXIT

# A demo library on a drive of its own, M:.
mkdir -p "$work/app" "$work/drive/Music"
for song in "Amber Lane - Harbour Lights - Morning Tide" "Amber Lane - Harbour Lights - Salt and Stone" \
            "Copper Kites - Static Sky - Paper Planes"; do
    cp "$tones/tone1.mp3" "$work/drive/Music/$song.mp3"
done
ln -sfn "$work/drive" "$WINEPREFIX/dosdevices/m:"
restart_wine_server

fail() {
    echo "FAILED: $*"
    import -window root "$shots/journey-failure.png" 2>/dev/null || true
    exit 1
}
wait_for() { wait_until "$patience" "$@"; }
title_has() { xdotool search --onlyvisible --class mubo.exe getwindowname %@ 2>/dev/null | grep -q -- "$1"; }
file_has() { grep -q -- "$2" "$work/app/$1"; }
# The screen at a point is drawn in something other than the black window.
drawn_at() { ! import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -1 | grep -q '#000000'; }
# Dark text is drawn in the area (WIDTHxHEIGHT+LEFT+TOP) of the screen.
# (grep reads the whole picture: one that stops at the first line fails the pipe.)
text_in() {
    [ "$(import -window root -crop "$1" -depth 8 txt:- 2>/dev/null |
         grep -Ec '#[0-4][0-9A-F][0-4][0-9A-F][0-4][0-9A-F]')" -gt 0 ]
}
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }
double_click() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 60 1; sleep 0.4; }
main_window() { xdotool search --onlyvisible --class mubo.exe 2>/dev/null | tail -1; }
window_width() { xdotool getwindowgeometry "$(main_window)" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }
narrower_than() { [ "$(window_width)" -lt "$1" ]; }
wider_than() { [ "$(window_width)" -gt "$1" ]; }
active_window_named() { xdotool getactivewindow getwindowname | grep -q -- "$1"; }
# Keys as the keyboard gives them (XTEST), to the window made active first.
keys() {
    xdotool windowactivate --sync "$(main_window)" 2>/dev/null || xdotool windowfocus --sync "$(main_window)"
    xdotool key "$@"
    sleep 0.5
}
start_mubo() {
    (cd "$work/app" && exec wine "$exe" >>"$shots/journey-mubo.log" 2>&1) &
    mubo_pid=$!
}

# First run: the splash, then the welcome over the maximised window.
start_mubo
wait_for title_has "Mubo" || fail "no window"
wait_for drawn_at 395 660 || fail "no welcome"
wait_for text_in 120x14+443+664 || fail "no caption on the welcome's button"
click 500 671 # Yeah, Yeah.....
# The preferences: tick M: (the drives are C:, M:, Z:), the compact start, Accept.
wait_for drawn_at 219 436 || fail "no preferences"
wait_for text_in 60x10+230+431 || fail "no drive M: in the preferences"
click 219 436
click 540 263
click 645 581
wait_for file_has mubo.kel "Paper Planes" || fail "the search found nothing"
sed -n 4p "$work/app/mubo.ini" | grep -q M || fail "the chosen drive is not in the settings: $(sed -n 4p "$work/app/mubo.ini")"
wait_for drawn_at 20 246 || fail "no artists"
sleep 1
import -window root "$shots/journey-1-searched.png"

# Tick the first artist, add its first song to the final playlist, play.
click 20 246
double_click 400 246
click 831 202
wait_for title_has "Total length" || fail "playing did not show the length in the title"
file_has list.m3u "Morning Tide" || fail "the played playlist does not hold the song"
import -window root "$shots/journey-2-playing.png"

# Save as the default playlist: Yes, then a name in the save dialog.
keys ctrl+a
wait_for xdotool search --onlyvisible --name '^mubo$' || fail "no question about the default"
wait_for active_window_named '^mubo$' || fail "the question about the default did not take the focus"
xdotool key Return # Yes
wait_for xdotool search --onlyvisible --name 'Save' || fail "no save dialog"
# Typed keys go to the active window: the dialog's, once it has the focus.
wait_for active_window_named 'Save' || fail "the save dialog did not take the focus"
xdotool type --delay 40 "mine"
xdotool key Return
wait_for file_has default.m3u "Morning Tide" || fail "the default playlist was not saved"
file_has mine.m3u "Morning Tide" || fail "the named playlist was not saved"

# Quit, and start again: compact, playing the default playlist.
keys ctrl+x
wait_for bash -c "! kill -0 $mubo_pid" || fail "Exit did not end the program"
mubo_pid=
start_mubo
wait_for title_has "Total length" || fail "the compact start did not play the default playlist"
wait_for narrower_than 600 || fail "the compact window is $(window_width) pixels wide"
import -window root "$shots/journey-3-compact.png"

keys ctrl+l
wait_for wider_than 900 || fail "Large left the window $(window_width) pixels wide"
import -window root "$shots/journey-4-large.png"
keys ctrl+x
wait_for bash -c "! kill -0 $mubo_pid" || fail "Exit did not end the program"
mubo_pid=
echo "journey done; screenshots in $shots"
