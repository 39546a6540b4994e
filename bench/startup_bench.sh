#!/usr/bin/env bash
# Times the start, from exec to the first painted frame, of Mubo on an empty
# application folder and on one whose song list holds 32,767 songs, against a
# bare Qt 6 window built the same way, all in one run; and Mubo's peak memory
# once its player has started. Under Xvfb with openbox where they are
# installed, offscreen otherwise. Median of 9 runs each, the three starts
# taking turns.
#
#   bench/startup_bench.sh [BUILD_FOLDER]     (default build/test; it needs
#                                              the targets startup_mubo and startup_bare_qt)
#
# Goals: Mubo at most 1.5 times the bare window; the peak memory of the large
# start at most 1.15 times that of the empty one.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# Absolute: the programs run in folders of their own.
build=$(cd "${1:-$(dirname "$here")/build/test}" && pwd)
cmake --build "$build" --target startup_mubo startup_bare_qt > /dev/null
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if command -v Xvfb > /dev/null && command -v openbox > /dev/null; then
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
    pids+=($!)
    read -r -t 10 display_number <&"$display_fd"
    export DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb
    openbox > /dev/null 2>&1 &
    pids+=($!)
    sleep 1
else
    export QT_QPA_PLATFORM=offscreen
fi
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

python3 - "$build" "$work" <<'PY'
import os, statistics, subprocess, sys, time
build, work = sys.argv[1], sys.argv[2]
RUNS = 9

def crlf(lines):
    return "".join(line + "\r\n" for line in lines)

# The empty folder: a first start. The large one: the stored song list of
# 32,767 songs of 1,000 artists, loaded at start without a search.
empty = os.path.join(work, "empty"); os.makedirs(empty)
large = os.path.join(work, "large"); os.makedirs(large)
records = []
for i in range(32767):
    records += ['"/music/Artist %d - Album %d - Title %d.mp3"' % (i % 1000, i % 97, i),
                '"Artist %d"' % (i % 1000), '" Album %d "' % (i % 97), '" Title %d.mp3"' % i]
with open(os.path.join(large, "mubo.kel"), "w", newline="") as f:
    f.write(crlf(records))
with open(os.path.join(large, "mubo.ini"), "w", newline="") as f:
    f.write(crlf(["0", "#TRUE#", "#FALSE#", '""', "0", "0", "16777215", "0", "16777215", "0", "16777215", '"0"']))

def run(program, folder, wait_for_player):
    env = dict(os.environ)
    env.pop("MUBO_BENCH_WAIT_FOR_PLAYER", None)
    if wait_for_player:
        env["MUBO_BENCH_WAIT_FOR_PLAYER"] = "1"
    start = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    child = subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    out, _ = child.communicate(timeout=60)
    times = dict(line.split() for line in out.splitlines() if line.strip())
    return (int(times["first-paint"]) - start) / 1e6, times

def peak_kib(program, folder):
    child = subprocess.Popen([program], cwd=folder, env=dict(os.environ, MUBO_BENCH_WAIT_FOR_PLAYER="1"),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    return usage.ru_maxrss

mubo = os.path.join(build, "bench", "startup_mubo")
bare = os.path.join(build, "bench", "startup_bare_qt")
run(bare, empty, False); run(mubo, empty, False)  # warm the caches
# The three starts take turns, so that a machine busy for a while bends each alike.
starts = {"bare": (bare, empty), "empty": (mubo, empty), "large": (mubo, large)}
times = {name: [] for name in starts}
for _ in range(RUNS):
    for name, (program, folder) in starts.items():
        times[name].append(run(program, folder, False)[0])
bare_ms, empty_ms, large_ms = (statistics.median(times[name]) for name in ("bare", "empty", "large"))
ready = statistics.median((int(t["player-ready"]) - int(t["first-paint"])) / 1e6
                          for _, t in (run(mubo, large, True) for _ in range(RUNS)))
empty_kib = statistics.median(peak_kib(mubo, empty) for _ in range(RUNS))
large_kib = statistics.median(peak_kib(mubo, large) for _ in range(RUNS))

print("exec to first painted frame (%s), median of %d:" % (os.environ.get("QT_QPA_PLATFORM"), RUNS))
print("  bare Qt 6 window      %7.1f ms" % bare_ms)
print("  Mubo, empty folder    %7.1f ms   %.2f x the bare window (goal 1.5)" % (empty_ms, empty_ms / bare_ms))
print("  Mubo, 32,767 songs    %7.1f ms   %.2f x the bare window (goal 1.5)" % (large_ms, large_ms / bare_ms))
print("  the player ready      %7.1f ms after the first paint (32,767 songs)" % ready)
print("peak memory with the player started:")
print("  Mubo, empty folder    %7.1f MiB" % (empty_kib / 1024))
print("  Mubo, 32,767 songs    %7.1f MiB   %.2f x the empty start (goal 1.15)" % (large_kib / 1024, large_kib / empty_kib))
# The same as rows of the bench report: label, figure, goal, met.
def row(label, ratio, goal, figure):
    print("%s\t%.2f x (%s)\t<= %.2f\t%s" % (label, ratio, figure, goal, "met" if ratio <= goal else "NOT MET"))
row("start-up to first paint, empty folder / bare Qt window", empty_ms / bare_ms, 1.5, "%.1f ms" % empty_ms)
row("start-up to first paint, 32,767 songs / bare Qt window", large_ms / bare_ms, 1.5, "%.1f ms" % large_ms)
row("peak memory, 32,767 songs / empty folder", large_kib / empty_kib, 1.15, "%.1f MiB" % (large_kib / 1024))
PY
