#!/usr/bin/env bash
# Cold start: time from launching to the first painted main window, for zelvora and for a bare
# Qt QMainWindow built alongside it (goal: zelvora within 1.3 times the bare window).
# Each program starts from an empty home; the median of RUNS starts is reported.
#   bash bench/cold_start.sh [BUILD_DIR] [RUNS]
# Uses QT_QPA_PLATFORM=offscreen unless the caller sets another platform (for example xcb
# under xvfb-run).
set -euo pipefail
build_dir=${1:-build}
runs=${2:-15}
zelvora="$build_dir/src/app/zelvora"
bare="$build_dir/bench/zelvora_bench_bare_window"
for program in "$zelvora" "$bare"; do
    if [ ! -x "$program" ]; then
        echo "not built: $program" >&2
        exit 2
    fi
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ZELVORA_FIRST_PAINT_PROBE=1

# Milliseconds from launch to first paint, one start.
one_start() {
    local home
    home=$(mktemp -d)
    local start painted
    start=$(date +%s%3N)
    painted=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" "$1" 2>/dev/null | tail -n 1)
    rm -rf "$home"
    echo $((painted - start))
}

median_of() {
    local times=()
    "$1" >/dev/null 2>&1 || true  # warm the file cache once
    for _ in $(seq "$runs"); do
        times+=("$(one_start "$1")")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}


z=$(median_of "$zelvora")
b=$(median_of "$bare")
ratio=$(awk -v z="$z" -v b="$b" 'BEGIN {printf "%.2f", (b > 0 ? z / b : 0)}')
echo "zelvora first paint: ${z} ms (median of $runs)"
echo "bare QMainWindow:    ${b} ms (median of $runs)"
echo "ratio: ${ratio} (goal: at most 1.30)"
