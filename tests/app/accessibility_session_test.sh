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
source "$here/session.sh"
launcher=/usr/libexec/at-spi-bus-launcher

if [ "${1:-}" != "--in-session" ]; then
    require_tools dbus-run-session Xvfb openbox xdotool xprop "$launcher"
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2> /dev/null ||
        { echo "python3's AT-SPI bindings are not installed"; exit 77; }
    run_in_private_session "$0" "$(realpath "$1")"
fi
program="$2"

# The accessibility bus's socket in the run's own runtime folder.
make_run_folder
in_background "$launcher" --launch-immediately > /dev/null 2>&1
# Two artists of one song each in the stored song list; no search at start-up.
crlf '"/m/ABBA - Gold - Waterloo.mp3"' '"ABBA"' '" Gold "' '" Waterloo.mp3"' \
     '"/m/Band - Live - Intro.mp3"' '"Band"' '" Live "' '" Intro.mp3"' > "$folder/app/mubo.kel"
crlf 0 '#TRUE#' '#FALSE#' '""' 0 0 16777215 0 16777215 0 16777215 '"0"' > "$folder/app/mubo.ini"

start_screen with_window_manager
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
without_sound

start_program "$program"
window="$(timeout $((2 * patience)) xdotool search --sync --onlyvisible --name '^Mubo!' | head -1)"
[ -n "$window" ] || { echo "FAILED: the program's window never showed"; cat "$folder/terminal.txt"; exit 1; }
timeout "$patience" xdotool windowactivate --sync "$window" 2> /dev/null

/usr/bin/python3 "$here/accessibility_check.py"
