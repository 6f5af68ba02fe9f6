#!/usr/bin/env bash
# Hostile settings documents, payer files and a book CSV: time and peak memory of each case.
#   bash bench/hostile_sizes.sh [BUILD_DIR]
set -euo pipefail
build_dir=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in big line keys payer-cr payer-lines book-lines; do
    "$build_dir/bench/zelvora_bench_hostile_sizes" "$name" "$work"
done
