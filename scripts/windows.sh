#!/usr/bin/env bash
# Builds Zelvora for 64-bit Windows on Debian 12 (run as root): installs the cross compilers,
# Wine and NSIS, builds Qt's base from Debian's own source once into ~/.cache/zelvora/, builds
# Zelvora and its tests against it, makes the installer, installs it silently under Wine and
# runs every test program there.
#   ZELVORA_WINDOWS_STEPS  which steps to run (default "qt app installer test"); "qt" alone
#                          only fills the cache.
#   ZELVORA_QT_JOBS        jobs for the Qt build (default: all cores)
#   ZELVORA_WINDOWS_BUILD  build folder (default build-windows)
#   ZELVORA_WINDOWS_ONLY_IF_CACHED=1  skip everything, saying so, unless the cross-built Qt is
#                          already in the cache (CI: its first build is too long for every run)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
steps=${ZELVORA_WINDOWS_STEPS:-qt app installer test}
build_dir=${ZELVORA_WINDOWS_BUILD:-build-windows}
jobs=${ZELVORA_QT_JOBS:-$(nproc)}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zelvora
toolchain=$root/cmake/mingw-w64-x86_64.cmake
has_step() { [[ " $steps " == *" $1 "* ]]; }

qt_version=6.4.2
sqlite_version=3.40.1
qt_options=(
    -release -optimize-size -shared -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests -no-opengl -no-feature-vulkan -no-dbus -no-icu
    -no-feature-tabletevent -no-feature-network -no-feature-concurrent
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
    -sql-sqlite -qt-sqlite -no-sql-odbc -no-sql-psql -no-sql-mysql -no-sql-ibase -no-sql-db2
    -no-sql-oci
)
# The cache is keyed by Qt's version, the options and the cross compiler, so that a change of
# any of them builds a fresh Qt beside the old one.
find_cached_qt() {
    local compiler_version key
    compiler_version=$(x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -1 || true)
    key=$(printf '%s\n' "$qt_version" "$sqlite_version" "${qt_options[@]}" "$compiler_version" |
        sha256sum | cut -c1-12)
    qt_work=$cache/work-$key
    qt_prefix=$cache/qt-$qt_version-mingw-$key
}

packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64 mingw-w64-tools binutils-mingw-w64-x86-64
    wine64 nsis xz-utils googletest locales
)

# The Linux build's packages too: the comparison builds it.
install_packages() {
    bash "$root/scripts/setup.sh" "${packages[@]}"
}

# Fetches Debian's source packages through a private deb-src list, leaving the system's own
# lists as they are.
fetch_sources() {
    local dir=$1
    shift
    local apt_dir=$cache/apt
    mkdir -p "$apt_dir/lists/partial" "$dir"
    cat >"$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
LIST
    local apt_opts=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
        -o Dir::State::Lists="$apt_dir/lists")
    apt-get "${apt_opts[@]}" update -qq
    (cd "$dir" && apt-get "${apt_opts[@]}" source --download-only "$@")
}

build_qt() {
    if [ -f "$qt_prefix/.complete" ]; then
        echo "Cross-built Qt $qt_version: $qt_prefix (cached)"
        return
    fi
    local work=$qt_work
    rm -rf "$work" "$qt_prefix"
    mkdir -p "$work"
    fetch_sources "$work/src" "qt6-base=$qt_version+dfsg-10" sqlite3
    tar -C "$work" -xf "$work"/src/qt6-base_${qt_version}+dfsg.orig.tar.xz
    tar -C "$work" -xf "$work"/src/sqlite3_${sqlite_version}.orig.tar.xz
    local qt_src
    qt_src=$(find "$work" -maxdepth 1 -type d -name 'qtbase-*' | head -1)
    # Debian's tarball leaves the bundled SQLite out; its own sqlite3 source makes the same
    # amalgamation.
    local sqlite_src
    sqlite_src=$(find "$work" -maxdepth 1 -type d -name 'sqlite3-*' -o -maxdepth 1 -type d -name 'sqlite-*' | head -1)
    (cd "$sqlite_src" && ./configure --quiet >/dev/null && make -s sqlite3.c >/dev/null)
    mkdir -p "$qt_src/src/3rdparty/sqlite"
    cp "$sqlite_src"/sqlite3.c "$sqlite_src"/sqlite3.h "$sqlite_src"/sqlite3ext.h "$qt_src/src/3rdparty/sqlite/"
    mkdir -p "$work/build"
    (cd "$work/build" && "$qt_src/configure" -prefix "$qt_prefix" "${qt_options[@]}" -- -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_QPA_DEFAULT_PLATFORM=windows >"$work/configure.log" 2>&1) ||
        { tail -40 "$work/configure.log"; exit 1; }
    cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
        { tail -40 "$work/build.log"; exit 1; }
    cmake --install "$work/build" >/dev/null
    touch "$qt_prefix/.complete"
    rm -rf "$work"
    echo "Cross-built Qt $qt_version: $qt_prefix"
}

find_cached_qt
if [ "${ZELVORA_WINDOWS_ONLY_IF_CACHED:-0}" = 1 ] && [ ! -f "$qt_prefix/.complete" ]; then
    echo "Windows build and tests SKIPPED: no cross-built Qt $qt_version in $cache" \
        "(run 'bash scripts/windows.sh' once to build it; it takes long)"
    exit 0
fi
install_packages
find_cached_qt
has_step qt && build_qt

wine_run() { ZELVORA_WINEPREFIX=$wine_prefix bash "$root/scripts/wine-run.sh" "$@"; }
wine_prefix=$root/$build_dir/wine
export ZELVORA_WINDOWS_QT=$qt_prefix

build_app() {
    local extra=()
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        extra+=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain")
    fi
    cmake -S . -B "$build_dir" "${extra[@]}" -DZELVORA_WERROR=ON -DZELVORA_BUILD_TESTS=ON \
        -DZELVORA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt_prefix"
    cmake --build "$build_dir" --parallel "$jobs"
}

make_installer() {
    cmake --build "$build_dir" --target windows_installer
    ls -l "$build_dir"/zelvora-*-setup.exe
}

# A fresh Windows for every run: the installer's silent install, the installed program, then
# every test program of the build folder.
run_tests() {
    rm -rf "$wine_prefix"
    local installer
    installer=$(ls "$build_dir"/zelvora-*-setup.exe)
    wine_run "$installer" /S
    local installed=$wine_prefix/drive_c/Program\ Files/Zelvora
    for file in zelvora.exe zelvora-cli.exe uninstall.exe fonts/OCRB.otf plugins/platforms/qwindows.dll; do
        [ -f "$installed/$file" ] || { echo "The installer left out $file" >&2; exit 1; }
    done
    wine_run "$installed/zelvora-cli.exe" --version
    ZELVORA_WINEPREFIX=$wine_prefix ctest --test-dir "$build_dir" --output-on-failure \
        --parallel "$(nproc)"
    ZELVORA_WINEPREFIX=$wine_prefix bash "$root/scripts/windows_compare.sh" "$build_dir" "$installed"
    uninstall_keeps_user_data "$installed"
}

# The user's own files (here the start-up state file with a payer in it) outlive the program.
uninstall_keeps_user_data() {
    local installed=$1 user_file
    printf '%s\r\n' '登録名,郵便番号,名前,住所' '山田商店,100-0001,山田　太郎,東京都千代田区' |
        iconv -f UTF-8 -t CP932 >"$wine_prefix/drive_c/payers.csv"
    wine_run "$installed/zelvora-cli.exe" book payers --import 'C:\payers.csv'
    user_file=$(find "$wine_prefix/drive_c/users" -path '*AppData*' -name zelvora.ini | head -1)
    [ -n "$user_file" ] || { echo "The program wrote no start-up state file" >&2; exit 1; }
    wine_run "$installed/uninstall.exe" /S
    # The uninstaller goes on from a copy of itself: give it a moment to finish.
    for _ in $(seq 30); do
        [ -e "$installed/zelvora.exe" ] || break
        sleep 1
    done
    if [ -e "$installed/zelvora.exe" ] || [ ! -f "$user_file" ]; then
        echo "Uninstalling left the program or removed the user's data" >&2
        exit 1
    fi
    echo "Uninstalled: the program is gone, the user's $(basename "$user_file") is kept"
}

has_step app && build_app
has_step installer && make_installer
has_step test && run_tests
echo "Windows build: done"
