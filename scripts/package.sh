#!/usr/bin/env bash
# Installs what is missing, builds the programs without tests into build-package/ (or
# $ZELVORA_PACKAGE_BUILD_DIR) and makes the Debian package there. Install it with
#   apt-get install ./build-package/zelvora_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build_dir=${ZELVORA_PACKAGE_BUILD_DIR:-build-package}
ZELVORA_BUILD_DIR=$build_dir bash scripts/build.sh \
    -DZELVORA_BUILD_TESTS=OFF -DZELVORA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
rm -f "$build_dir"/zelvora_*.deb
(cd "$build_dir" && cpack -G DEB)
ls "$build_dir"/zelvora_*.deb
