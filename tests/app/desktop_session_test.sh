#!/usr/bin/env bash
# The program in a desktop session: started in its compact mode on a session
# bus of its own (dbus-run-session), under Xvfb where it is installed, with no
# sound device. It plays the default playlist silently, the desktop's player
# controls (MPRIS, here dbus-send) pause and resume it, skip, stop and play on
# from the stopped song, every seek is told, and nothing alarming reaches the
# terminal.
#
#   desktop_session_test.sh PROGRAM            the test
#   desktop_session_test.sh --in-session ...   its part inside the session
set -u
source "$(dirname "$0")/session.sh"

if [ "${1:-}" != "--in-session" ]; then
    require_tools ffmpeg dbus-run-session dbus-send dbus-monitor
    run_in_private_session "$0" "$(realpath "$1")"
fi
program="$2"

make_run_folder
fail() { echo "FAILED: $*"; echo "--- the program's terminal:"; cat "$folder/terminal.txt"; exit 1; }

mkdir -p "$folder/music"
song="$folder/music/Band - Live - Intro.mp3"
second="$folder/music/Band - Live - Outro.mp3"
ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=440:duration=8" -q:a 9 "$song" || exit 1
ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=660:duration=8" -q:a 9 "$second" || exit 1
crlf "\"$song\"" '"Band"' '" Live "' '" Intro.mp3"' "\"$second\"" '"Band"' '" Live "' '" Outro.mp3"' \
    > "$folder/app/mubo.kel"
crlf "$song" "$second" > "$folder/app/default.m3u"
# The stored song list, no search, the compact start, the six list colours.
crlf 0 '#TRUE#' '#FALSE#' '""' 0 1 16777215 0 16777215 0 16777215 '"0"' > "$folder/app/mubo.ini"

# A screen where there is one; the offscreen platform otherwise.
if command -v Xvfb > /dev/null; then
    start_screen
else
    export QT_QPA_PLATFORM=offscreen
fi
without_sound

in_background dbus-monitor --session "type='signal',interface='org.mpris.MediaPlayer2.Player',member='Seeked'" \
    > "$folder/seeked.txt" 2>&1
start_program "$program"

# Each call waits as long as the program may take to answer on a loaded machine.
property() {
    dbus-send --session --print-reply --reply-timeout=$((patience * 1000)) --dest=org.mpris.MediaPlayer2.mubo \
        /org/mpris/MediaPlayer2 org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player "string:$1" \
        2> /dev/null
}
command() {
    local method="$1"
    shift
    dbus-send --session --print-reply --reply-timeout=$((patience * 1000)) --dest=org.mpris.MediaPlayer2.mubo \
        /org/mpris/MediaPlayer2 "org.mpris.MediaPlayer2.Player.$method" "$@" > /dev/null ||
        fail "the call $method was refused"
}
names_song() { property Metadata | grep -q "string \"$1\""; }
has_status() { property PlaybackStatus | grep -q "string \"$1\""; }
# The track the desktop is told of; a new one each time a song loads.
track() { property Metadata | sed -n 's/.*object path "\(.*\)"/\1/p'; }
tells_a_track_other_than() {
    local now
    now="$(track)"
    [ -n "$now" ] && [ "$now" != "$1" ] && [ "${now##*/}" != NoTrack ]
}
position() { property Position | sed -n 's/.*int64 //p'; }
position_beyond() { [ "$(position)" -gt "$1" ]; }
title_becomes() { wait_until "$patience" names_song "$1" || fail "Metadata does not name the song $1"; }
status_becomes() {
    wait_until "$patience" has_status "$1" ||
        fail "PlaybackStatus did not become $1 (it is: $(property PlaybackStatus | tail -1))"
}

status_becomes Playing
names_song Intro || fail "Metadata does not name the song Intro"
command PlayPause
status_becomes Paused
command PlayPause
status_becomes Playing
command Next
title_becomes Outro
stopped_track="$(track)"
command Stop
status_becomes Stopped
command Play
status_becomes Playing
# The status turns as the player starts; the song it plays on is told once it has loaded.
wait_until "$patience" tells_a_track_other_than "$stopped_track" || fail "Play after Stop told no song that plays"
names_song Outro || fail "Play after Stop did not play on from the stopped song"
command Seek int64:2000000
wait_until "$patience" grep -q 'member=Seeked' "$folder/seeked.txt" || fail "a seek was not told"
position="$(position)"
[ -n "$position" ] && [ "$position" -ge 0 ] && [ "$position" -le 8100000 ] || fail "Position $position lies outside the song"
# Half a second of playing on after the seek, for anything that would tell of it to reach the terminal.
wait_until "$patience" position_beyond $((position + 500000)) || fail "the song did not play on after the seek"

if grep -Eiq 'alsa|pipewire|pw\.|pulse|jack|\[ao|error|warning' "$folder/terminal.txt"; then
    fail "the terminal shows what a normal run must not"
fi
echo "the desktop's controls paused, resumed, skipped, stopped, played on and sought; its terminal held:"
cat "$folder/terminal.txt"
