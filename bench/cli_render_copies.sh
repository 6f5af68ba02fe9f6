#!/usr/bin/env bash
# Time, peak memory and size of rendering many copies to PDF with zelvora-cli (goals: 1000 copies
# at most 0.05 times gLabels 3's time for 1000 pages of a comparable label, and a PDF of at most
# 0.3 MB). With glabels-3-batch installed (Debian's glabels, another program: only the yardstick),
# the same number of pages of one label of the slip's size with the slip's texts is timed beside.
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
zelvora_seconds=$(awk '/Elapsed/ {n = split($NF, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s}' "$work/time.txt")

if command -v glabels-3-batch >/dev/null; then
    cat >"$work/label.glabels" <<'LABEL'
<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Zelvora" part="slip" size="Other" width="682pt" height="395pt" description="slip">
    <Label-rectangle id="0" width="682pt" height="395pt" round="0pt" x_waste="0pt" y_waste="0pt">
      <Layout nx="1" ny="1" x0="0pt" y0="0pt" dx="682pt" dy="395pt"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-text x="40pt" y="40pt" w="400pt" h="60pt" justify="Left" valign="Top" auto_shrink="False">
      <Span font_family="IPAGothic" font_size="12" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1">00120 3 4567890 Zelvora Trading Co. Accounts</Span>
    </Object-text>
    <Object-text x="40pt" y="120pt" w="400pt" h="60pt" justify="Left" valign="Top" auto_shrink="False">
      <Span font_family="OCRB" font_size="12" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1">1234567890</Span>
    </Object-text>
    <Object-text x="40pt" y="200pt" w="400pt" h="60pt" justify="Left" valign="Top" auto_shrink="False">
      <Span font_family="IPAGothic" font_size="10" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1">Payment for April. Invoice No. 2024-0401</Span>
    </Object-text>
  </Objects>
</Glabels-document>
LABEL
    /usr/bin/time -v glabels-3-batch --sheets="$copies" -o "$work/glabels.pdf" "$work/label.glabels" \
        >/dev/null 2>"$work/glabels.txt" || {
        cat "$work/glabels.txt" >&2
        exit 1
    }
    glabels_pages=$(pdfinfo "$work/glabels.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
    if [ "${glabels_pages:-0}" != "$copies" ]; then
        echo "gLabels 3 wrote ${glabels_pages:-no} pages, not $copies: no yardstick run"
        exit 0
    fi
    glabels_seconds=$(awk '/Elapsed/ {n = split($NF, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s}' "$work/glabels.txt")
    echo "gLabels 3, $copies pages: $glabels_seconds s, $(stat -c %s "$work/glabels.pdf") bytes"
    awk -v z="$zelvora_seconds" -v g="$glabels_seconds" \
        'BEGIN {printf "zelvora / gLabels: %.3f (goal: at most 0.05)\n", (g > 0 ? z / g : 0)}'
else
    echo "glabels-3-batch is not installed: no yardstick run"
fi
