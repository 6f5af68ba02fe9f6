#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program. It builds into build-run/
# (or $ZELVORA_BUILD_DIR), without tests, so that it and scripts/test.sh (build/, with tests)
# never undo each other's builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build_dir=${ZELVORA_BUILD_DIR:-build-run}
ZELVORA_BUILD_DIR=$build_dir bash scripts/build.sh -DZELVORA_BUILD_TESTS=OFF -DZELVORA_BUILD_BENCH=OFF
# Without a display Qt can only abort (exit status 134); say what to do instead. --help and
# --version need none.
case "${1:-}" in -h | --help | -v | --version) exec "$build_dir/src/app/zelvora" "$@" ;; esac
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Start it from a desktop session, over ssh -X, or on a virtual display:" >&2
    echo "  xvfb-run -a bash scripts/run.sh" >&2
    exit 1
fi
exec "$build_dir/src/app/zelvora" "$@"
