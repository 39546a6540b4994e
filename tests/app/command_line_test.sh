#!/usr/bin/env bash
# The program reads no command line: an option Qt would take (here one that
# names a platform that does not exist) changes nothing, and the program runs.
set -u
program="$1"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cd "$folder"
QT_QPA_PLATFORM=offscreen timeout 3 "$program" -platform no-such-platform -reverse > out.txt 2>&1
status=$?
if [ "$status" -ne 124 ]; then
    echo "the program ended with $status instead of running:"
    cat out.txt
    exit 1
fi
if grep -q "no-such-platform" out.txt; then
    echo "Qt read the command line:"
    cat out.txt
    exit 1
fi
echo "the program ran and ignored its command line"
