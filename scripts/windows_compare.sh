#!/usr/bin/env bash
# Compares the Windows build with the Linux one on the same files: the words of the PDF that
# zelvora-cli makes of each document (their text and positions, within 0.01 pt), and a
# Shift-JIS state file written by the Linux build, read and rewritten by the Windows one (the
# same bytes as the Linux build's own rewrite).
#   windows_compare.sh WINDOWS_BUILD_DIR INSTALLED_FOLDER  (the Linux build: $ZELVORA_LINUX_BUILD
#   or build/, made by scripts/build.sh when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
windows_build=$1
installed=$2
linux_build=${ZELVORA_LINUX_BUILD:-build}
linux_cli=$root/$linux_build/src/cli/zelvora-cli
if [ ! -x "$linux_cli" ]; then
    ZELVORA_BUILD_DIR=$linux_build bash scripts/build.sh -DZELVORA_WERROR=ON -DZELVORA_BUILD_TESTS=ON
fi
windows_cli=$installed/zelvora-cli.exe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Both programs start from a new user's home: nothing of the machine's own settings.
export XDG_CONFIG_HOME=$work/home/config XDG_CACHE_HOME=$work/home/cache XDG_DATA_HOME=$work/home/data
export ZELVORA_STANDARD_PATHS_TEST_MODE=1 QT_QPA_PLATFORM=offscreen
wine_run() { ZELVORA_WINEPREFIX=${ZELVORA_WINEPREFIX:-$root/$windows_build/wine} bash "$root/scripts/wine-run.sh" "$@"; }

# A settings document as the program keeps it: code page 932, CRLF line ends.
document() {
    printf '%s\n' "$2" | sed 's/$/\r/' | iconv -f UTF-8 -t CP932 >"$work/$1"
}
document plain.tvd '[TabSheet1]
CheckBox1=1
Ekouza1=00120
Ekouza2=3
Ekouza3=45678
CBfont1=OCRB
Ekanyucount=2
Line00=株式会社ゼルボラ
Line01=経理部
[TabSheet2]
CheckBox2=1
SEkingaku=25800
[TabSheet3]
Eyubin=1000001
Ejyusyo1=東京都千代田区千代田１－１
Eshimei=山田　太郎'
document fonts.tvd '[TabSheet1]
CheckBox1=1
Ekouza1=00190
Ekouza2=5
Ekouza3=123456
CBfont1=OCR B
Ekanyucount=1
Line00=ゼルボラ商会（ｶﾌﾞ）
[TabSheet2]
CheckBox2=1
SEkingaku=1234567
[TabSheet99]
SEleftright=-30
SEtopbottom=20'

words() {  # PDF -> one "x y x2 y2 word" line per word, positions in points
    pdftotext -bbox "$1" - | sed -n 's/.*<word xMin="\([^"]*\)" yMin="\([^"]*\)" xMax="\([^"]*\)" yMax="\([^"]*\)">\(.*\)<\/word>.*/\1 \2 \3 \4 \5/p'
}

status=0
for doc in plain.tvd fonts.tvd; do
    "$linux_cli" render "$work/$doc" -o "$work/$doc.linux.pdf" --no-history
    (cd "$work" && wine_run "$windows_cli" render "$doc" -o "$doc.windows.pdf" --no-history)
    words "$work/$doc.linux.pdf" >"$work/$doc.linux.words"
    words "$work/$doc.windows.pdf" >"$work/$doc.windows.words"
    if ! python3 - "$work/$doc.linux.words" "$work/$doc.windows.words" "$doc" <<'PY'; then
import sys
linux = [l.split(" ", 4) for l in open(sys.argv[1], encoding="utf-8").read().splitlines()]
windows = [l.split(" ", 4) for l in open(sys.argv[2], encoding="utf-8").read().splitlines()]
name = sys.argv[3]
if not linux:
    sys.exit(f"{name}: the Linux PDF has no words")
if [w[4] for w in linux] != [w[4] for w in windows]:
    sys.exit(f"{name}: the words differ:\n  Linux:   {[w[4] for w in linux]}\n  Windows: {[w[4] for w in windows]}")
worst = max(abs(float(a) - float(b)) for l, w in zip(linux, windows) for a, b in zip(l[:4], w[:4]))
print(f"{name}: {len(linux)} words, largest difference {worst:.3f} pt")
sys.exit(0 if worst <= 0.01 else f"{name}: words placed up to {worst:.3f} pt apart")
PY
        status=1
    fi
done

# The state file: the Linux build writes it, both builds add the same entries to a copy.
printf '%s\r\n' '登録名,郵便番号,名前,住所' '山田商店,100-0001,山田　太郎,東京都千代田区千代田１－１' |
    iconv -f UTF-8 -t CP932 >"$work/first.csv"
printf '%s\r\n' '登録名,郵便番号,名前,住所' '髙橋（株）,530-0001,髙橋　次郎,"大阪府大阪市北区梅田１丁目'$'\r\n''①ビル"' |
    iconv -f UTF-8 -t CP932 >"$work/second.csv"
"$linux_cli" book payers --import "$work/first.csv" --state "$work/linux.ini"
cp "$work/linux.ini" "$work/windows.ini"
"$linux_cli" book payers --import "$work/second.csv" --state "$work/linux.ini"
(cd "$work" && wine_run "$windows_cli" book payers --import second.csv --state windows.ini)
if ! iconv -f CP932 -t UTF-8 <"$work/linux.ini" | grep -q '髙橋　次郎'; then
    echo "state file: the Linux build did not write it in Shift-JIS" >&2
    status=1
fi
if cmp "$work/linux.ini" "$work/windows.ini"; then
    echo "state file: the Windows build's rewrite is the Linux build's, byte for byte ($(wc -c <"$work/linux.ini") bytes)"
else
    echo "state file: the Windows build rewrote it differently" >&2
    status=1
fi
linux_json=$("$linux_cli" book payers --state "$work/linux.ini")
windows_json=$(cd "$work" && wine_run "$windows_cli" book payers --state windows.ini)
if [ "$linux_json" != "$windows_json" ]; then
    echo "state file: the builds read it differently" >&2
    diff <(echo "$linux_json") <(echo "$windows_json") >&2 || true
    status=1
fi
exit $status
