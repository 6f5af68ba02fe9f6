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

# One start of the command given: "WALL CPU WIDTH HEIGHT", the milliseconds from launch to first
# paint, the processor milliseconds used by then, and the window's size.
one_start() {
    local home start painted
    home=$(mktemp -d)
    start=$(date +%s%3N)
    painted=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" "$@" 2>/dev/null | tail -n 1)
    rm -rf "$home"
    read -r wall cpu width height <<<"$painted"
    echo "$((wall - start)) $cpu $width $height"
}

median() {
    tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

# Warm the file cache once and learn zelvora's first window size, then alternate, so that a busy
# moment of the machine falls on all alike.
read -r _ _ width height <<<"$(one_start "$zelvora")"
size="${width}x${height}"
for command in "$bare" "$bare --with-text"; do
    $command >/dev/null 2>&1 || true
done
declare -A walls cpus
names=(zelvora bare text sized)
for _ in $(seq "$runs"); do
    for name in "${names[@]}"; do
        case $name in
            zelvora) result=$(one_start "$zelvora") ;;
            bare) result=$(one_start "$bare") ;;
            text) result=$(one_start "$bare" --with-text) ;;
            sized) result=$(one_start "$bare" --with-text --size "$size") ;;
        esac
        read -r wall cpu _ <<<"$result"
        walls[$name]+=" $wall"
        cpus[$name]+=" $cpu"
    done
done
ratio() { awk -v x="$1" -v y="$2" 'BEGIN {printf "%.2f", (y > 0 ? x / y : 0)}'; }
declare -A wall cpu
for name in "${names[@]}"; do
    wall[$name]=$(median <<<"${walls[$name]}")
    cpu[$name]=$(median <<<"${cpus[$name]}")
done
echo "medians of $runs starts; platform: $QT_QPA_PLATFORM; zelvora's first window: $size"
printf '%-44s %6s %6s\n' "" "wall" "CPU"
printf '%-44s %4s ms %4s ms\n' "zelvora first paint" "${wall[zelvora]}" "${cpu[zelvora]}"
printf '%-44s %4s ms %4s ms\n' "bare QMainWindow (745x557)" "${wall[bare]}" "${cpu[bare]}"
printf '%-44s %4s ms %4s ms\n' "bare QMainWindow with text (745x557)" "${wall[text]}" "${cpu[text]}"
printf '%-44s %4s ms %4s ms\n' "bare QMainWindow with text ($size)" "${wall[sized]}" "${cpu[sized]}"
echo "ratio to the bare window:                    wall $(ratio "${wall[zelvora]}" "${wall[bare]}"), CPU $(ratio "${cpu[zelvora]}" "${cpu[bare]}")"
echo "ratio to the bare window with text:          wall $(ratio "${wall[zelvora]}" "${wall[text]}"), CPU $(ratio "${cpu[zelvora]}" "${cpu[text]}") (goal: at most 1.20)"
echo "ratio to it at zelvora's size:               wall $(ratio "${wall[zelvora]}" "${wall[sized]}"), CPU $(ratio "${cpu[zelvora]}" "${cpu[sized]}")"
