#!/usr/bin/env bash
# Cold start: time from launching to the first painted main window, for zelvora and for a bare
# Qt QMainWindow built alongside it, and for the bare window with one Japanese menu and label: the
# least any window with text pays (goal: zelvora within 1.2 times that).
# Each program starts from an empty home; starts alternate between the programs, and the median
# of RUNS starts of each is reported.
#   bash bench/cold_start.sh [BUILD_DIR] [RUNS]
# As on a desktop: without a display of its own, it runs on an X server of its own (Xvfb, with a
# session bus when dbus-run-session is there), as the xcb platform; without Xvfb, offscreen.
# A caller's QT_QPA_PLATFORM or DISPLAY is used as it is.
set -euo pipefail
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    session=()
    if command -v dbus-run-session >/dev/null; then
        session=(dbus-run-session --)
    fi
    QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 1280x1024x24" "${session[@]}" \
        bash "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
fi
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

# Milliseconds from launch to first paint, one start of the command given.
one_start() {
    local home
    home=$(mktemp -d)
    local start painted
    start=$(date +%s%3N)
    painted=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" "$@" 2>/dev/null | tail -n 1)
    rm -rf "$home"
    echo $((painted - start))
}

median() {
    tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

# Warm the file cache once, then alternate, so that a busy moment of the machine falls on all
# three alike.
for command in "$zelvora" "$bare" "$bare --with-text"; do
    $command >/dev/null 2>&1 || true
done
z_times="" b_times="" t_times=""
for _ in $(seq "$runs"); do
    z_times+=" $(one_start "$zelvora")"
    b_times+=" $(one_start "$bare")"
    t_times+=" $(one_start "$bare" --with-text)"
done
z=$(median <<<"$z_times")
b=$(median <<<"$b_times")
t=$(median <<<"$t_times")
ratio() { awk -v x="$1" -v y="$2" 'BEGIN {printf "%.2f", (y > 0 ? x / y : 0)}'; }
echo "zelvora first paint:           ${z} ms (median of $runs)"
echo "bare QMainWindow:              ${b} ms (median of $runs)"
echo "bare QMainWindow with text:    ${t} ms (median of $runs; $(ratio "$t" "$b") times bare)"
echo "ratio to the bare window:           $(ratio "$z" "$b")"
echo "ratio to the bare window with text: $(ratio "$z" "$t") (goal: at most 1.20; platform: $QT_QPA_PLATFORM)"
