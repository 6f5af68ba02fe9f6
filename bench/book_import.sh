#!/usr/bin/env bash
# Time and peak memory of zelvora-cli book payers --import into an empty state file: 10,000 rows
# (the most a book takes, accepted) and 1,000,000 short rows (about 14 MB, under the 16 MiB an
# import reads; refused without building the entries past the limit).
#   bash bench/book_import.sh [BUILD_DIR]
set -euo pipefail
build_dir=${1:-build}
cli="$build_dir/src/cli/zelvora-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for rows in 10000 1000000; do
    awk -v n="$rows" 'BEGIN {
        print "登録名,郵便番号,名前,住所"
        for (i = 1; i <= n; i++)
            printf "P%d,1,a,b\n", i
    }' >"$work/payers.csv"
    rm -f "$work/zelvora.ini"
    echo "$rows rows ($(stat -c %s "$work/payers.csv") bytes):"
    status=0
    /usr/bin/time -v "$cli" book payers --state "$work/zelvora.ini" --import "$work/payers.csv" \
        2>"$work/time.txt" || status=$?
    echo "exit $status"
    grep -E '^zelvora-cli:|Elapsed \(wall clock\)|Maximum resident set size' "$work/time.txt"
done
