# The display the Windows window tests and the journey run on: Xvfb with
# openbox, started for the run and ended with it, and a Wine prefix set up
# for them.
#
#   start_wine_display FOLDER   Xvfb and openbox; DISPLAY exported
#   stop_wine_display           ends them (call it on every way out)
#   prepare_wine_prefix         in the booted WINEPREFIX
#   silent_sound_home FOLDER    HOME exported, with a silent ALSA output

start_wine_display() {
    local display_file="$1/display"
    mkdir -p "$1"
    rm -f "$display_file"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" </dev/null >/dev/null 2>&1 &
    local xvfb=$!
    for _ in $(seq 200); do [ -s "$display_file" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$display_file")"
    openbox </dev/null >/dev/null 2>&1 &
    local openbox=$!
    MUBO_WINE_DISPLAY_PIDS="$openbox $xvfb"
    # The focus and window-state tests need the window manager in charge
    # of the screen before the first window appears.
    for _ in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$openbox" 2>/dev/null || break
        sleep 0.05
    done
    echo "openbox did not take over the display $DISPLAY" >&2
}

stop_wine_display() {
    # shellcheck disable=SC2086 # two process ids
    [ -z "${MUBO_WINE_DISPLAY_PIDS:-}" ] || kill $MUBO_WINE_DISPLAY_PIDS 2>/dev/null || true
    MUBO_WINE_DISPLAY_PIDS=
}

# No crash dialog (a program that crashes ends instead of waiting for a
# click), the free stand-ins of the design's fonts, and characters a font
# lacks taken from the CJK font, as Windows links its fonts.
prepare_wine_prefix() {
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /d 'Liberation Serif' /f
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Comic Sans MS' /d 'Comic Neue' /f
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Sans Serif' /d 'Liberation Sans' /f
    local font
    for font in 'Times New Roman' 'Liberation Serif' 'MS Sans Serif' 'Tahoma' 'Liberation Sans'; do
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$font" \
            /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f
    done
}

# Songs play into ALSA's null output.
silent_sound_home() {
    export HOME="$1"
    mkdir -p "$HOME"
    printf 'pcm.!default { type null }\n' > "$HOME/.asoundrc"
}
