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

if [ "${1:-}" != "--in-session" ]; then
    program="$(realpath "$1")"
    for tool in ffmpeg dbus-run-session dbus-send dbus-monitor; do
        command -v "$tool" > /dev/null || { echo "$tool is not installed"; exit 77; }
    done
    # The bus daemon gets a file for its output, not the caller's pipes, which
    # a daemon left behind would otherwise keep open.
    log="$(mktemp)"
    timeout 120 dbus-run-session -- bash "$0" --in-session "$program" > "$log" 2>&1
    status=$?
    cat "$log"
    rm -f "$log"
    exit "$status"
fi
program="$2"

folder="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
    wait 2> /dev/null
    rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; echo "--- the program's terminal:"; cat "$folder/terminal.txt"; exit 1; }

mkdir -p "$folder/app" "$folder/music" "$folder/runtime"
chmod 700 "$folder/runtime"
song="$folder/music/Band - Live - Intro.mp3"
second="$folder/music/Band - Live - Outro.mp3"
ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=440:duration=8" -q:a 9 "$song" || exit 1
ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=660:duration=8" -q:a 9 "$second" || exit 1
crlf() { printf '%s\r\n' "$@"; }
crlf "\"$song\"" '"Band"' '" Live "' '" Intro.mp3"' "\"$second\"" '"Band"' '" Live "' '" Outro.mp3"' \
    > "$folder/app/mubo.kel"
crlf "$song" "$second" > "$folder/app/default.m3u"
# The stored song list, no search, the compact start, the six list colours.
crlf 0 '#TRUE#' '#FALSE#' '""' 0 1 16777215 0 16777215 0 16777215 '"0"' > "$folder/app/mubo.ini"

# A screen where there is one; the offscreen platform otherwise.
if command -v Xvfb > /dev/null; then
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
    pids+=($!)
    read -r -t 10 number <&"$display_fd" || { echo "Xvfb did not start"; exit 1; }
    export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
else
    export QT_QPA_PLATFORM=offscreen
fi

# No sound server and no ALSA device, as on a machine without sound.
: > "$folder/asound.conf"
export XDG_RUNTIME_DIR="$folder/runtime" PULSE_SERVER="unix:$folder/no-pulse" ALSA_CONFIG_PATH="$folder/asound.conf"

dbus-monitor --session "type='signal',interface='org.mpris.MediaPlayer2.Player',member='Seeked'" \
    > "$folder/seeked.txt" 2>&1 &
pids+=($!)
(cd "$folder/app" && exec "$program") > "$folder/terminal.txt" 2>&1 &
pids+=($!)

property() {
    dbus-send --session --print-reply --reply-timeout=2000 --dest=org.mpris.MediaPlayer2.mubo /org/mpris/MediaPlayer2 \
        org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player "string:$1" 2> /dev/null
}
command() {
    local method="$1"
    shift
    dbus-send --session --print-reply --reply-timeout=2000 --dest=org.mpris.MediaPlayer2.mubo /org/mpris/MediaPlayer2 \
        "org.mpris.MediaPlayer2.Player.$method" "$@" > /dev/null || fail "the call $method was refused"
}
title_becomes() {
    for _ in $(seq 300); do
        property Metadata | grep -q "string \"$1\"" && return 0
        sleep 0.1
    done
    fail "Metadata does not name the song $1"
}
status_becomes() {
    for _ in $(seq 300); do
        property PlaybackStatus | grep -q "string \"$1\"" && return 0
        sleep 0.1
    done
    fail "PlaybackStatus did not become $1 (it is: $(property PlaybackStatus | tail -1))"
}

status_becomes Playing
property Metadata | grep -q 'string "Intro"' || fail "Metadata does not name the song Intro"
command PlayPause
status_becomes Paused
command PlayPause
status_becomes Playing
command Next
title_becomes Outro
command Stop
status_becomes Stopped
command Play
status_becomes Playing
sleep 1 # the song that plays on is told a moment after the status
property Metadata | grep -q 'string "Outro"' || fail "Play after Stop did not play on from the stopped song"
command Seek int64:2000000
for _ in $(seq 300); do grep -q 'member=Seeked' "$folder/seeked.txt" && break; sleep 0.1; done
grep -q 'member=Seeked' "$folder/seeked.txt" || fail "a seek was not told"
position="$(property Position | sed -n 's/.*int64 //p')"
[ -n "$position" ] && [ "$position" -ge 0 ] && [ "$position" -le 8100000 ] || fail "Position $position lies outside the song"
sleep 1

if grep -Eiq 'alsa|pipewire|pw\.|pulse|jack|\[ao|error|warning' "$folder/terminal.txt"; then
    fail "the terminal shows what a normal run must not"
fi
echo "the desktop's controls paused, resumed, skipped, stopped, played on and sought; its terminal held:"
cat "$folder/terminal.txt"
