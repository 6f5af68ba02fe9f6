#!/usr/bin/env bash
# Time and peak memory of rendering many copies to PDF with zelvora-cli
# (goal: 1000 copies in under 5 s and under 200 MiB).
#   bash bench/cli_render_copies.sh [BUILD_DIR] [COPIES]
set -euo pipefail
build_dir=${1:-build}
copies=${2:-1000}
cli="$build_dir/src/cli/zelvora-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/slip.tvd" <<'DOC'
[TabSheet1]
CheckBox1=1
Ekouza1=00120
Ekouza2=3
Ekouza3=4567890
CBfont1=OCRB
Ekanyucount=2
Line00=#Zelvora Trading Co.#
Line01=#Accounts#
ComboBox11=2
ComboBox12=6
Eharaikouza2=12345
Esaikyu=2024-04-01
[ToolBar]
SBhikae=1
[TabSheet2]
CheckBox2=1
SEkingaku=1234567890
CBfont2=OCRB
CheckBox5=1
[TabSheet3]
CheckBox3=1
MemoTsuushincount=2
Line00=#Payment for April.#
Line01=#Invoice No. 2024-0401#
DOC

XDG_CONFIG_HOME="$work/config" /usr/bin/time -v "$cli" render "$work/slip.tvd" \
    -o "$work/slip.pdf" --copies "$copies" 2>"$work/time.txt"
grep -E 'Elapsed \(wall clock\)|Maximum resident set size' "$work/time.txt"
echo "PDF: $(stat -c %s "$work/slip.pdf") bytes for $copies pages"
