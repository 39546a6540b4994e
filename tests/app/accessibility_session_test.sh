#!/usr/bin/env bash
# The real window as a screen reader sees it: the program on a session bus of
# its own (dbus-run-session) with the accessibility bus (at-spi-bus-launcher),
# under Xvfb with openbox; accessibility_check.py types keys as a user does
# and reads what AT-SPI reports.
#
#   accessibility_session_test.sh PROGRAM            the test
#   accessibility_session_test.sh --in-session ...   its part inside the session
set -u
here="$(cd "$(dirname "$0")" && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher

if [ "${1:-}" != "--in-session" ]; then
    program="$(realpath "$1")"
    for tool in dbus-run-session Xvfb openbox xdotool "$launcher"; do
        command -v "$tool" > /dev/null || { echo "$tool is not installed"; exit 77; }
    done
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2> /dev/null ||
        { echo "python3's AT-SPI bindings are not installed"; exit 77; }
    log="$(mktemp)"
    timeout 120 dbus-run-session -- bash "$0" --in-session "$program" > "$log" 2>&1
    status=$?
    grep -v -E 'fd limit|Activating service|Successfully activated|SpiRegistry daemon' "$log"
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

mkdir -p "$folder/app" "$folder/runtime"
chmod 700 "$folder/runtime"
# The accessibility bus's socket in a runtime folder of this run's own.
export XDG_RUNTIME_DIR="$folder/runtime"
"$launcher" --launch-immediately > /dev/null 2>&1 &
pids+=($!)
crlf() { printf '%s\r\n' "$@"; }
# Two artists of one song each in the stored song list; no search at start-up.
crlf '"/m/ABBA - Gold - Waterloo.mp3"' '"ABBA"' '" Gold "' '" Waterloo.mp3"' \
     '"/m/Band - Live - Intro.mp3"' '"Band"' '" Live "' '" Intro.mp3"' > "$folder/app/mubo.kel"
crlf 0 '#TRUE#' '#FALSE#' '""' 0 0 16777215 0 16777215 0 16777215 '"0"' > "$folder/app/mubo.ini"

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
pids+=($!)
read -r -t 10 number <&"$display_fd" || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# No sound server and no ALSA device.
: > "$folder/asound.conf"
export PULSE_SERVER="unix:$folder/no-pulse" ALSA_CONFIG_PATH="$folder/asound.conf"
openbox --sm-disable > /dev/null 2>&1 &
pids+=($!)
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
    sleep 0.05
done

(cd "$folder/app" && exec "$program") > "$folder/terminal.txt" 2>&1 &
pids+=($!)
window="$(xdotool search --sync --onlyvisible --name '^Mubo!' | head -1)"
xdotool windowactivate --sync "$window" 2> /dev/null

/usr/bin/python3 "$here/accessibility_check.py"
