#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DZELVORA_BUILD_TESTS=OFF -DZELVORA_BUILD_BENCH=OFF
exec "${ZELVORA_BUILD_DIR:-build}/src/app/zelvora" "$@"
