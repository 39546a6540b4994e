#!/usr/bin/env bash
# Installs the build into a temporary prefix whose path needs quoting and
# checks what a desktop needs: the program, the launcher, the icon in every
# size, and a valid desktop entry that starts the launcher.
# Usage: install_test.sh CMAKE BUILD_DIR ICON_SIZE...
set -uo pipefail
cmake_command="$1" build="$2"
shift 2
sizes=("$@")

failures=0 passes=0
check() { # description, then the command that must succeed
    local what="$1"
    shift
    if "$@"; then
        passes=$((passes + 1))
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}

tmp="$(mktemp -d)"
trap 'rm -rf -- "$tmp"' EXIT
prefix="$tmp/pre fix \$HOME \"q\" 100%"

if ! "$cmake_command" --install "$build" --prefix "$prefix" > "$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    echo "0 passed, 1 failed"
    exit 1
fi

check "the program is installed" test -x "$prefix/bin/mubo"
check "the launcher is installed" test -x "$prefix/bin/mubo-desktop"

# A PNG's width and height stand in its header, big-endian, at bytes 16 to 23.
png_size() { od -An -tu1 -j16 -N8 -- "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
is_png() { [ "$(od -An -tx1 -N8 -- "$1" | tr -d ' \n')" = 89504e470d0a1a0a ]; }
for size in "${sizes[@]}"; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/mubo.png"
    check "the ${size}x${size} icon is a PNG" is_png "$icon"
    check "the ${size}x${size} icon has its size" test "$(png_size "$icon" 2>/dev/null)" = "${size}x${size}"
done

entry="$prefix/share/applications/mubo.desktop"
check "the desktop entry is installed" test -f "$entry"
validation="$(desktop-file-validate "$entry" 2>&1)"
check "desktop-file-validate accepts the entry: $validation" test -z "$validation"
check "the entry names the installed icon" grep -qx 'Icon=mubo' "$entry"

# The Exec value read back as a desktop environment reads it: string escapes
# first, then the quoted argument with its backslash escapes.
exec_argument() {
    local value quoted="" i c
    value="$(sed -n 's/^Exec=//p' "$1")"
    value="${value//%%/%}"
    value="${value//\\\\/\\}"
    [[ "$value" == \"*\" ]] || return 1
    value="${value:1:${#value}-2}"
    for ((i = 0; i < ${#value}; i++)); do
        c="${value:i:1}"
        if [ "$c" = '\' ]; then
            i=$((i + 1))
            c="${value:i:1}"
        fi
        quoted+="$c"
    done
    printf '%s' "$quoted"
}
check "the entry starts the installed launcher" test "$(exec_argument "$entry")" = "$prefix/bin/mubo-desktop"

# The launcher beside a stand-in program that tells where it was started.
mkdir -p "$tmp/bin" "$tmp/home dir"
cp -- "$prefix/bin/mubo-desktop" "$tmp/bin/"
cat > "$tmp/bin/mubo" <<'STANDIN'
#!/bin/sh
pwd > "$RECORD"
echo "$#" >> "$RECORD"
STANDIN
chmod +x "$tmp/bin/mubo"
export RECORD="$tmp/record"

HOME="$tmp/home dir" "$tmp/bin/mubo-desktop"
check "the launcher makes ~/Mubo" test -d "$tmp/home dir/Mubo"
check "the launcher starts Mubo in ~/Mubo, without arguments" \
    test "$(cat "$RECORD" 2>/dev/null)" = "$tmp/home dir/Mubo"$'\n'0

rm -f "$RECORD"
HOME="$tmp/home dir" "$tmp/bin/mubo-desktop" "$tmp/other \$data"
check "the launcher starts Mubo in the folder given" test "$(head -n1 "$RECORD" 2>/dev/null)" = "$tmp/other \$data"

rm -f "$RECORD"
mkdir -p "$tmp/blocked"
touch "$tmp/blocked/Mubo"
HOME="$tmp/blocked" "$tmp/bin/mubo-desktop" 2> "$tmp/message"
status=$?
check "a file where the data folder belongs stops the launcher" test "$status" -ne 0
check "and it says why" grep -q "cannot make Mubo's data folder: $tmp/blocked/Mubo" "$tmp/message"
check "and Mubo is not started" test ! -e "$RECORD"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
