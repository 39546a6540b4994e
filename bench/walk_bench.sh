#!/usr/bin/env bash
# Times the search's folder walk against find and fd on one tree of about
# 200,000 files in 20,000 folders, up to 12 levels deep.
#
#   bench/walk_bench.sh [TREE_FOLDER] [BUILD_FOLDER]
#
# The tree is made once and kept (default /tmp/mubo-walk-tree). Every
# command is run warm, fastest of 5.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
tree=${1:-/tmp/mubo-walk-tree}
build=${2:-$source_dir/build}
tree_version="mubo walk tree 1"

make_tree() {
    echo "Making the tree in $tree (once) ..."
    rm -rf "$tree"
    mkdir -p "$tree"
    python3 - "$tree" <<'PY'
import os, random, sys
root = sys.argv[1]
rnd = random.Random(20240601)
FOLDERS, FILES, SONGS, DEEPEST = 20000, 200000, 30000, 12
# A random tree: each new folder hangs below a folder picked at random,
# shallow ones more often, so that most of it lies 2 to 8 levels down and a
# few branches reach past the walk's depth limit.
folders = [(root, 0)]
by_depth = {0: [0]}
while len(folders) < FOLDERS:
    depth = min(DEEPEST - 1, int(rnd.expovariate(0.28)))
    while depth not in by_depth:
        depth -= 1
    parent = rnd.choice(by_depth[depth])
    path = os.path.join(folders[parent][0], "%s %d" % (rnd.choice(["Band", "Disc", "Live", "Misc", "Sessions"]), len(folders)))
    os.mkdir(path)
    folders.append((path, depth + 1))
    by_depth.setdefault(depth + 1, []).append(len(folders) - 1)

def song(i):
    ext = ["mp3", "MP3", "Mp3"][i % 3]
    if i % 30 == 0:
        return "Artist %d - Middle - Title %dmp3" % (i % 997, i)   # no dot: still a song
    return "Artist %d - Album %d - Title number %d.%s" % (i % 997, i % 131, i, ext)

def other(i):
    kind = i % 10
    if kind == 0:
        return "Decoy %d - Wrong - Case.mP3" % i
    if kind == 1:
        return "Decoy %d - Backup - Copy.mp3.bak" % i
    if kind == 2:
        return "Decoy %d - Close - Call.mp4" % i
    return "file %d %s" % (i, ["cover.jpg", "notes.txt", "track.flac", "info.nfo", "list.m3u", "x.ogg", "y.wav"][kind - 3])

names = [song(i) for i in range(SONGS)] + [other(i) for i in range(FILES - SONGS)]
rnd.shuffle(names)
for n, name in enumerate(names):
    folder = folders[rnd.randrange(FOLDERS)][0]
    open(os.path.join(folder, "%d %s" % (n, name)), "w").close()
PY
    echo "$tree_version" > "$tree.ready"
}

ensure_tools() {
    if ! command -v fdfind >/dev/null && ! command -v fd >/dev/null; then
        echo "Installing fd-find ..."
        apt-get install -y fd-find >/dev/null || { apt-get update >/dev/null && apt-get install -y fd-find >/dev/null; }
    fi
    fd_bin=$(command -v fdfind || command -v fd)
    # A build folder that holds a driver but no CMake cache is taken as it is.
    if [ -f "$build/CMakeCache.txt" ] || [ ! -x "$build/bench/walk_driver" ]; then
        cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build "$build" --target walk_driver >/dev/null
    fi
    driver="$build/bench/walk_driver"
}

# The same rule in each tool: files (no links) in folders of levels 0 to 10,
# whose names end in mp3, Mp3 or MP3.
mubo_cmd() { "$driver" "$tree"; }
parallel_cmd() { "$driver" --parallel "$readers" "$tree"; }
raw_cmd() { "$driver" --raw "$tree"; }
fd_parallel_cmd() { "$fd_bin" --hidden --no-ignore --case-sensitive --type f --max-depth 11 '(mp3|Mp3|MP3)$' "$tree"; }
find_cmd() { find "$tree" -maxdepth 11 -type f \( -name '*mp3' -o -name '*Mp3' -o -name '*MP3' \); }
fd_cmd() { "$fd_bin" -j1 --hidden --no-ignore --case-sensitive --type f --max-depth 11 '(mp3|Mp3|MP3)$' "$tree"; }

check_counts() {
    local m r f d
    m=$(mubo_cmd)
    r=$(raw_cmd)
    f=$(find_cmd | wc -l)
    d=$(fd_cmd | wc -l)
    echo "Songs found: mubo $m, bare walk $r, find $f, fd $d"
    if [ "$m" != "$f" ] || [ "$m" != "$d" ] || [ "$m" != "$r" ]; then
        echo "The counts differ: the rules are not the same." >&2
        exit 1
    fi
    if ! diff <("$driver" --list "$tree" | sort) <(find_cmd | sort) >/dev/null; then
        echo "Mubo and find found different files." >&2
        exit 1
    fi
    if ! cmp -s <("$driver" --list "$tree") <("$driver" --list-parallel "$readers" "$tree"); then
        echo "The parallel walk found the files in another order." >&2
        exit 1
    fi
}

# Best of 5 warm runs, in milliseconds.
best_ms() {
    local best="" start end us
    "$@" >/dev/null
    for _ in 1 2 3 4 5; do
        start=${EPOCHREALTIME/[.,]/}
        "$@" >/dev/null
        end=${EPOCHREALTIME/[.,]/}
        us=$((end - start))
        if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
    done
    awk -v us="$best" 'BEGIN { printf "%.1f", us / 1000 }'
}

# Reader threads of the parallel walk: as many as the program's search uses (library/scan.cpp).
readers=4

[ "$(cat "$tree.ready" 2>/dev/null)" = "$tree_version" ] || make_tree
ensure_tools
check_counts

mubo_ms=$(best_ms mubo_cmd)
parallel_ms=$(best_ms parallel_cmd)
raw_ms=$(best_ms raw_cmd)
find_ms=$(best_ms find_cmd)
fd_ms=$(best_ms fd_cmd)
fdp_ms=$(best_ms fd_parallel_cmd)

echo "Fastest of 5 warm runs:"
printf "  mubo walk       %8s ms\n" "$mubo_ms"
printf "  mubo, %d readers %7s ms   (same files, same order)\n" "$readers" "$parallel_ms"
printf "  bare getdents   %8s ms\n" "$raw_ms"
printf "  find            %8s ms\n" "$find_ms"
printf "  fdfind -j1      %8s ms\n" "$fd_ms"
printf "  fdfind          %8s ms   (its own parallel mode)\n" "$fdp_ms"
awk -v m="$mubo_ms" -v p="$parallel_ms" -v r="$raw_ms" -v f="$find_ms" -v d="$fd_ms" -v q="$fdp_ms" 'BEGIN {
    printf "Ratios: mubo/find %.2f (goal <= 0.50), mubo/fd-j1 %.2f (goal <= 0.80), mubo/bare walk %.2f\n", m / f, m / d, m / r
    printf "        parallel mubo/find %.2f, parallel mubo/fd-j1 %.2f, parallel mubo/fd %.2f (stretch goal < 1)\n", p / f, p / d, p / q
    # The same as rows of the bench report: label, figure, goal, met.
    row("folder walk, one reader / find", m / f, 0.50)
    row("folder walk, one reader / fdfind -j1", m / d, 0.80)
    row("folder walk, four readers / find", p / f, 0.15)
}
function row(label, ratio, goal) { printf "%s\t%.2f x\t<= %.2f\t%s\n", label, ratio, goal, ratio <= goal ? "met" : "NOT MET" }'
