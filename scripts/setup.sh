#!/usr/bin/env bash
# Installs what building, running and testing Zelvora need on Debian 12 (run as root), and the
# further packages named as arguments (scripts/windows.sh names those of the Windows build).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-qpa-plugins qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-ipafont-gothic fonts-ipafont-mincho fonts-ocr-b
    poppler-utils qpdf xvfb xauth
    python3
    cups printer-driver-cups-pdf
    libqt6sql6-sqlite libqt6sql6-psql postgresql
    dpkg-dev file desktop-file-utils appstream lintian
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "These packages are missing; run this script as root to install them." >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
