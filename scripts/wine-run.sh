#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine for CTest (CMAKE_CROSSCOMPILING_EMULATOR) and
# scripts/windows.sh: a prefix of its own (ZELVORA_WINEPREFIX), Wine's notes off, and the
# program's line ends turned into the ones CTest reads.
set -euo pipefail
export WINEPREFIX=${ZELVORA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvora/wine}
export WINEDEBUG=${WINEDEBUG:--all}
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
# Wine keeps QT_* variables from the program unless they come as WINEQT_*.
while IFS='=' read -r name _; do
    [[ $name == QT_* ]] && export "WINE$name=${!name}"
done < <(env)
if [ ! -d "$WINEPREFIX/drive_c" ]; then
    "$wine" wineboot --init >/dev/null 2>&1
fi
"$wine" "$@" | tr -d '\r'
