#!/usr/bin/env bash
# Builds the Debian package twice, each time from a copy of the last commit (or of the commit
# given as the one argument) in a folder of its own (paths of different lengths), as
# scripts/package.sh builds it, and checks that:
#   - the two packages are the same byte for byte;
#   - neither build's folders are named in the unstripped programs;
#   - lintian finds no hardening fault in the package.
# Takes two full builds. ZELVORA_REPRO_DIR chooses where (a temporary folder unless given; it is
# kept on failure to look into).
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
work=${ZELVORA_REPRO_DIR:-$(mktemp -d /tmp/zelvora-repro.XXXXXX)}
commit=${1:-HEAD}
SOURCE_DATE_EPOCH=$(git -c safe.directory="$source_dir" log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
if [ "$commit" = HEAD ] && ! git -c safe.directory="$source_dir" diff --quiet HEAD; then
    echo "note: uncommitted changes are left out; the last commit is built" >&2
fi

status=0
debs=()
for name in one second-build; do
    tree=$work/$name/zelvora
    rm -rf "$work/$name"
    mkdir -p "$tree"
    git -c safe.directory="$source_dir" archive --format=tar "$commit" | tar -x -C "$tree"
    (cd "$tree" && bash scripts/package.sh)
    deb=$(ls "$tree"/build-package/zelvora_*.deb)
    debs+=("$deb")
    for program in src/app/zelvora src/cli/zelvora-cli; do
        count=$(grep -c -a -F -e "$tree" "$tree/build-package/$program" || true)
        echo "$program names its build folder $count times"
        if [ "$count" != 0 ]; then
            status=1
        fi
    done
done

if cmp "${debs[0]}" "${debs[1]}"; then
    echo "the two packages are the same byte for byte: $(sha256sum <"${debs[0]}" | cut -c1-64)"
else
    echo "the two packages differ: ${debs[*]}" >&2
    status=1
fi
if command -v lintian >/dev/null; then
    # Hardening tags are of the "info" level, which lintian shows only when asked.
    hardening=$(lintian --display-info "${debs[0]}" | grep hardening- || true)
    if [ -n "$hardening" ]; then
        echo "lintian finds hardening faults:" >&2
        echo "$hardening" >&2
        status=1
    else
        echo "lintian finds no hardening fault"
    fi
fi
if [ "$status" = 0 ] && [ -z "${ZELVORA_REPRO_DIR:-}" ]; then
    rm -rf "$work"
fi
exit "$status"
