#!/usr/bin/env bash
# Installs what is missing, builds the programs without tests into build-package/ (or
# $ZELVORA_PACKAGE_BUILD_DIR) and makes the Debian package there. Install it with
#   apt-get install ./build-package/zelvora_*.deb
# The programs are built as Debian builds its own: with the hardening flags of dpkg-buildflags,
# and reproducibly: the folders of the build are mapped away from what the binaries record, and
# every time stamp (Qt resources, the package's archives) is SOURCE_DATE_EPOCH, the last
# commit's time unless the caller sets it, or in a source tarball (no .git) the newest source
# file's time (scripts/source_date_epoch.cmake). The normal build (scripts/build.sh) keeps its
# flags.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source_dir=$PWD
build_dir=${ZELVORA_PACKAGE_BUILD_DIR:-build-package}
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)
SOURCE_DATE_EPOCH=$(cmake -DSOURCE_DIR="$source_dir" -P scripts/source_date_epoch.cmake)
export SOURCE_DATE_EPOCH
# Debian's defaults leave out -z now; lintian asks for it all the same.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# When two maps fit a path the last one wins: the build folder, inside the source or not,
# becomes "build".
prefix_maps="-ffile-prefix-map=$source_dir=. -ffile-prefix-map=$build_dir=build"
cxx_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) $prefix_maps"
ld_flags=$(dpkg-buildflags --get LDFLAGS)
ZELVORA_BUILD_DIR=$build_dir bash scripts/build.sh \
    -DZELVORA_BUILD_TESTS=OFF -DZELVORA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS=$cxx_flags" "-DCMAKE_EXE_LINKER_FLAGS=$ld_flags" \
    "-DCMAKE_SHARED_LINKER_FLAGS=$ld_flags" "-DCMAKE_MODULE_LINKER_FLAGS=$ld_flags"
rm -f "$build_dir"/zelvora_*.deb
(cd "$build_dir" && cpack -G DEB)
ls "$build_dir"/zelvora_*.deb
