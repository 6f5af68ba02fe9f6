#!/usr/bin/env bash
# Time, rows per second and peak memory of rendering one slip per row to PDF at 600 dpi with
# zelvora-cli, for 1,000, 10,000 and 100,000 rows (goals: at most 0.25 ms of processor time a
# row on one core, and at most 1.2 times the memory of 1,000 rows), each with the print history
# (looked up, claimed and recorded, in a new history of the run's own) and without
# (--no-history; goal: the history adds at most a tenth). With ZELVORA_BENCH_MILLION=1 also
# 1,000,000 rows, of a payee and an amount each so that the file stays within the rows file's
# 64 MiB, beside 1,000 such rows.
#   bash bench/cli_render_rows.sh [BUILD_DIR]
set -euo pipefail
build_dir=${1:-build}
cli="$build_dir/src/cli/zelvora-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/slip.tvd" <<'DOC'
[TabSheet1]
CheckBox1=1
CBfont1=OCRB
ComboBox11=2
[ToolBar]
SBhikae=1
[TabSheet2]
CheckBox2=1
CBfont2=OCRB
CheckBox5=1
[TabSheet3]
CheckBox3=1
DOC

sizes=("1000 wide" "10000 wide" "100000 wide")
if [ -n "${ZELVORA_BENCH_MILLION:-}" ]; then
    sizes+=("1000 narrow" "1000000 narrow")
fi
for size in "${sizes[@]}"; do
    read -r rows kind <<<"$size"
    if [ "$kind" = wide ]; then
        awk -v n="$rows" 'BEGIN {
            print "口座番号1,口座番号2,口座番号3,加入者名,金額,通信欄,払出書番号,請求日付"
            for (i = 1; i <= n; i++)
                printf "%05d,%d,%07d,\"ゼルボラ商店 %d\n経理部\",%d,\"%d 月分のお支払い\n請求書番号 %d\",%05d,2024-04-01\n",
                    i % 100000, i % 10, i, i, 1000 + i, i % 12 + 1, i, i % 100000
        }' >"$work/rows.csv"
    else
        awk -v n="$rows" 'BEGIN {
            print "口座番号3,金額"
            for (i = 1; i <= n; i++) printf "%07d,%d\n", i, 1000 + i
        }' >"$work/rows.csv"
    fi
    for history in with --no-history; do
        echo "$rows $kind rows, $history:"
        rm -rf "$work/data"
        # Never the user's own history: XDG_DATA_HOME holds the default one.
        ZELVORA_HISTORY_URL= XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
            /usr/bin/time -v \
            taskset -c 0 "$cli" render "$work/slip.tvd" --rows "$work/rows.csv" \
            -o "$work/rows.pdf" ${history#with} >/dev/null 2>"$work/time.txt" || {
            cat "$work/time.txt" >&2
            exit 1
        }
        grep -E 'Elapsed \(wall clock\)|User time|Maximum resident set size' "$work/time.txt"
        awk -v n="$rows" '/User time/ {u = $4} /System time/ {s = $4}
            END {printf "\t%.3f ms of processor time a row, %.0f rows a second\n",
                 (u + s) * 1000 / n, n / (u + s)}' "$work/time.txt"
    done
done
