#!/usr/bin/env bash
# Time and peak memory of zelvora-cli history listing every print as JSON, and of --export to
# CSV, over 1,000 and 100,000 prints (goal: the list of 100,000 at most 1.5 times the peak memory
# of 1,000: it writes each print as it reads it). The history is the file the state file's
# "印刷履歴の保存先" names, as the window sets it.
#   bash bench/cli_history_list.sh [BUILD_DIR]
set -euo pipefail
build_dir=${1:-build}
cli="$build_dir/src/cli/zelvora-cli"
fill="$build_dir/bench/zelvora_bench_history_fill"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for prints in 1000 100000; do
    history="$work/history-$prints.sqlite3"
    "$fill" "$history" "$prints"
    printf '[History]\r\nLocation=%s\r\n' "$history" >"$work/zelvora.ini"
    for what in json csv; do
        if [ "$what" = json ]; then
            options=()
        else
            options=(--export "$work/history.csv")
        fi
        # Never the user's own settings or history.
        ZELVORA_HISTORY_URL= XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
            /usr/bin/time -v \
            "$cli" history --state "$work/zelvora.ini" "${options[@]}" \
            >"$work/out.json" 2>"$work/time.txt" || {
            cat "$work/time.txt" >&2
            exit 1
        }
        if [ "$what" = json ]; then
            echo "$prints prints, JSON ($(stat -c %s "$work/out.json") bytes):"
        else
            echo "$prints prints, CSV ($(stat -c %s "$work/history.csv") bytes):"
        fi
        grep -E 'Elapsed \(wall clock\)|Maximum resident set size' "$work/time.txt"
    done
done
