#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine for CTest (CMAKE_CROSSCOMPILING_EMULATOR) and
# scripts/windows.sh: a prefix of its own (ZELVORA_WINEPREFIX), Wine's notes off, and the
# program's line ends turned into the ones CTest reads.
set -euo pipefail
export WINEPREFIX=${ZELVORA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvora/wine}
export WINEDEBUG=${WINEDEBUG:--all}
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
# A Japanese Windows, as the program's users have: Wine takes the locale from LANG, which needs
# the host's ja_JP.UTF-8 locale; one of our own is made once if the host lacks it.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zelvora
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
    if [ ! -d "$cache/locale/ja_JP.UTF-8" ]; then
        mkdir -p "$cache/locale"
        localedef -i ja_JP -f UTF-8 "$cache/locale/ja_JP.UTF-8" >/dev/null 2>&1 || true
    fi
    export LOCPATH=$cache/locale
fi
export LANG=ja_JP.UTF-8
unset LC_ALL
# Wine keeps QT_* variables from the program unless they come as WINEQT_*.
for name in $(compgen -e); do
    if [[ $name == QT_* ]]; then
        export "WINE$name=${!name}"
    fi
done
if [ ! -d "$WINEPREFIX/drive_c" ]; then
    "$wine" wineboot --init >/dev/null 2>&1
fi
"$wine" "$@" | tr -d '\r'
