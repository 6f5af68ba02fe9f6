#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test headlessly
# (CTest sets QT_QPA_PLATFORM=offscreen for each test).
# ZELVORA_SANITIZE=1 builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ "${ZELVORA_SANITIZE:-0}" = 1 ]; then
    export ZELVORA_BUILD_DIR=${ZELVORA_BUILD_DIR:-build-asan}
    bash scripts/build.sh -DZELVORA_WERROR=ON -DZELVORA_SANITIZE=ON -DZELVORA_BUILD_TESTS=ON \
        -DZELVORA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
else
    bash scripts/build.sh -DZELVORA_WERROR=ON -DZELVORA_BUILD_TESTS=ON
fi
ctest --test-dir "${ZELVORA_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)"
