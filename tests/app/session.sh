# The desktop session the program's own tests start it in, sourced by them:
# a session bus of the test's own (dbus-run-session), a run folder that goes
# when the test ends, Xvfb, openbox and no sound device.
#
# A test script runs itself twice: once as the caller's command, which checks
# its tools and starts the session, and once inside it with --in-session.

# How long a wait lasts when what it waits for never happens. A wait ends as
# soon as it does, so this is generous: a loaded machine of two cores running
# a sanitizer build.
patience=30

# Ends the test as skipped when one of the tools it needs is missing.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" > /dev/null || { echo "$tool is not installed"; exit 77; }
    done
}

# Runs the calling script's part inside a session bus of its own and ends with
# its status. The bus daemon gets a file for its output, not the caller's pipes,
# which a daemon left behind would otherwise keep open; its own chatter is left
# out of what the test shows.
run_in_private_session() {
    local script="$1" log status
    shift
    log="$(mktemp)"
    timeout 300 dbus-run-session -- bash "$script" --in-session "$@" > "$log" 2>&1
    status=$?
    grep -v -E 'fd limit|Activating service|Successfully activated|SpiRegistry daemon' "$log"
    rm -f "$log"
    exit "$status"
}

# Runs the command until it succeeds, for at most the seconds given.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" > /dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# The run's folder ($folder): the program's folder app/ and a runtime folder
# of its own, and every process started with in_background ended with the test.
make_run_folder() {
    folder="$(mktemp -d)"
    background=()
    trap end_session EXIT
    mkdir -p "$folder/app" "$folder/runtime"
    chmod 700 "$folder/runtime"
    export XDG_RUNTIME_DIR="$folder/runtime"
}
end_session() {
    local pid
    for pid in "${background[@]}"; do kill "$pid" 2> /dev/null; done
    wait 2> /dev/null
    rm -rf "$folder"
}
in_background() {
    "$@" &
    background+=($!)
}

# A screen on Xvfb, the program on it through xcb; with_window_manager adds
# openbox. Another test's X server that ends as this one starts may take the
# socket of the display number both had for a moment: a screen that no client
# can open is started again, on another number.
start_screen() {
    local attempt
    for attempt in 1 2 3; do
        start_xvfb || continue
        [ "${1:-}" != with_window_manager ] || start_window_manager || continue
        return
    done
    echo "no screen a program can open:"
    cat "$folder/screen.txt"
    exit 1
}
start_xvfb() {
    local display_fd number
    exec {display_fd}<> <(:)
    in_background Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >> "$folder/screen.txt" 2>&1
    read -r -t "$patience" number <&"$display_fd" || return 1
    export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
    ! command -v xprop > /dev/null || xprop -root > /dev/null 2>&1
}
# openbox, once it has taken the screen over; false when it ended instead.
start_window_manager() {
    in_background openbox --sm-disable >> "$folder/screen.txt" 2>&1
    local openbox=$!
    wait_until "$patience" manages_screen_or_ended "$openbox" && kill -0 "$openbox" 2> /dev/null
}
manages_screen_or_ended() { ! kill -0 "$1" || xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# No sound server and no ALSA device, as on a machine without sound.
without_sound() {
    : > "$folder/asound.conf"
    export PULSE_SERVER="unix:$folder/no-pulse" ALSA_CONFIG_PATH="$folder/asound.conf"
}

# The program, started in its folder; what it writes to the terminal is kept
# in $folder/terminal.txt.
start_program() {
    in_background sh -c 'cd "$1" && exec "$2"' sh "$folder/app" "$1" > "$folder/terminal.txt" 2>&1
}

# A line of the program's files ends in CR LF.
crlf() { printf '%s\r\n' "$@"; }
