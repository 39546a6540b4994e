#!/usr/bin/env bash
# Runs one Windows test program under Wine, in the build's own prefix, for
# ctest and for the build's listing of the tests:
#   run_under_wine.sh SECONDS WINEPREFIX WINE PROGRAM [ARGUMENTS...]
# The program gets no descriptor of its caller's: its output goes through a
# file of its own, so that a process that outlives it (Wine's services, a
# program a test started) never holds the pipe ctest reads and waits on.
# A program still running after SECONDS is ended, and that is a failure.
# Now and then, on a loaded machine, Wine ends a program at once with a
# failure and not a word, before the program has run: such a start is
# tried once more, saying so. A program that ran always says something.
set -u
limit=$1
export WINEPREFIX=$2 WINEDEBUG=-all
wine=$3
shift 3

output=$(mktemp) || exit 1
trap 'rm -f "$output"' EXIT
for fd in $(ls /proc/$$/fd); do
    if [ "$fd" -gt 2 ]; then eval "exec $fd>&-"; fi
done

run() { timeout --kill-after=10 "$limit" "$wine" "$@" </dev/null >"$output" 2>&1; }
started=$SECONDS
run "$@"
status=$?
if [ "$status" -ne 0 ] && [ ! -s "$output" ] && [ $((SECONDS - started)) -lt 5 ]; then
    echo "Wine ended $(basename "$1") at once without a word (status $status); starting it once more." >&2
    run "$@"
    status=$?
fi
cat "$output"
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "$1 did not end within $limit seconds and was stopped."
fi
exit "$status"
