#!/usr/bin/env bash
# Makes the pictures the package ships from the program itself, offscreen: the AppStream
# screenshot packaging/screenshots/main-window.png and the 48 x 48 icon packaging/zelvora-48.png
# (from packaging/zelvora.svg). Builds its tool in build/ (or $ZELVORA_BUILD_DIR, configured with
# tests). Commit the pictures it writes.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ZELVORA_BUILD_DIR:-build}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
cmake --build "$build_dir" --target zelvora_screenshot
QT_QPA_PLATFORM=offscreen "$build_dir/tests/package/zelvora_screenshot" \
    packaging/zelvora.svg packaging/zelvora-48.png packaging/screenshots/main-window.png
