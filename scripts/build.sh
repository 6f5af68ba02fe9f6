#!/usr/bin/env bash
# Configures and builds into build/ (or $ZELVORA_BUILD_DIR). Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ZELVORA_BUILD_DIR:-build}
extra=()
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    if command -v ninja >/dev/null; then
        extra+=(-G Ninja)
    fi
    # Rebuilds and other checkouts of the same tree reuse objects when ccache is there.
    if command -v ccache >/dev/null; then
        extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
fi
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
cmake -S . -B "$build_dir" "${extra[@]}" "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
