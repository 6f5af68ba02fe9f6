#!/usr/bin/env bash
# Cold start by instructions: the instructions (callgrind) zelvora runs from launch to its first
# painted main window, beside the bare Qt main window with one Japanese menu and label (goal:
# zelvora within 1.2 times that). Instructions do not vary with a busy machine as times do;
# bench/cold_start.sh gives the times.
#   bash bench/cold_start_instructions.sh [BUILD_DIR]
set -euo pipefail
build_dir=${1:-build}
zelvora="$build_dir/src/app/zelvora"
bare="$build_dir/bench/zelvora_bench_bare_window"
if ! command -v valgrind >/dev/null; then
    echo "valgrind is not installed" >&2
    exit 2
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ZELVORA_FIRST_PAINT_PROBE=1

# The instructions of one start from an empty home up to its first paint: the probe ends the
# program there, and what runs from its end on (what waited for the paint, the teardown) is
# counted apart, in the profile's last part.
instructions() {
    local home out
    home=$(mktemp -d)
    out="$home/callgrind.out"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" valgrind --tool=callgrind \
        --dump-before='QCoreApplication::exit*' --callgrind-out-file="$out" "$@" \
        >/dev/null 2>&1 || true
    awk '/^summary:/ {print $2}' "$out.1"
    rm -rf "$home"
}

read -r _ _ width height <<<"$(HOME=$(mktemp -d) "$zelvora" 2>/dev/null | tail -n 1)"
z=$(instructions "$zelvora")
t=$(instructions "$bare" --with-text)
s=$(instructions "$bare" --with-text --size "${width}x${height}")
printf '%-44s %14s\n' "zelvora to first paint" "$z"
printf '%-44s %14s\n' "bare QMainWindow with text (745x557)" "$t"
printf '%-44s %14s\n' "bare QMainWindow with text (${width}x${height})" "$s"
awk -v z="$z" -v t="$t" -v s="$s" 'BEGIN {
    printf "ratio to the bare window with text: %.2f (goal: at most 1.20); at zelvora'"'"'s size: %.2f\n",
        z / t, z / s }'
