#!/usr/bin/env bash
# Installs a Zorvik package with apt into a real Debian 12 root, made with debootstrap under
# fakechroot and fakeroot (no root rights needed), and checks there that apt pulls in every
# dependency and that each library the app and the plug-ins link is found in that root.
# Network needed (deb.debian.org); the fresh root is kept as a tarball in the work directory's
# parent, so a second run in the same build tree skips the download.
#
#   install_in_debian_root.sh <package.deb> <work dir>
# Exit status: 0 passed, 1 failed, 77 skipped (debootstrap, fakechroot or fakeroot missing).
set -euo pipefail
package="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
work="$2"
mirror="${ZORVIK_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

for tool in debootstrap fakechroot fakeroot; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIPPED: $tool is missing (Debian packages debootstrap, fakechroot, fakeroot)"
        exit 77
    fi
done
fail() { echo "FAILED: $*"; exit 1; }
in_root() { fakechroot fakeroot chroot "$root" "$@"; }

rm -rf "$work"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
root="$work/root"
tarball="$(dirname "$work")/debian-12-root.tar"

echo "== a fresh Debian 12 root"
if [ -f "$tarball" ]; then
    mkdir -p "$root"
    tar -C "$root" -xf "$tarball"
else
    fakechroot fakeroot debootstrap --variant=fakechroot bookworm "$root" "$mirror" > "$work/debootstrap.log" 2>&1 \
        || { tail -n 30 "$work/debootstrap.log"; fail "debootstrap could not make the root"; }
    tar -C "$root" -cf "$tarball.partial" . && mv "$tarball.partial" "$tarball"
fi

echo "== apt install $(basename "$package")"
cp "$package" "$root/tmp/"
in_root apt-get update -qq > "$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get update"; }
DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -q --no-install-recommends "/tmp/$(basename "$package")" \
    >> "$work/apt.log" 2>&1 || { tail -n 40 "$work/apt.log"; fail "apt could not install the package"; }
sed -n 's/^Setting up \([^ ]*\).*/\1/p' "$work/apt.log" | tr '\n' ' ' | fold -s -w 100
echo

echo "== every linked library found in the root"
vst3_binary="$(cd "$root" && compgen -G "usr/lib/vst3/Zorvik.vst3/Contents/*-linux/Zorvik.so" | head -n 1)" \
    || fail "not installed: the VST3 module under /usr/lib/vst3/Zorvik.vst3/Contents"
for binary in /usr/bin/zorvik "/$vst3_binary" /usr/lib/lv2/Zorvik.lv2/libZorvik.so; do
    [ -f "$root$binary" ] || fail "not installed: $binary"
    libraries="$(in_root ldd "$binary" 2>&1)" || { echo "$libraries"; fail "ldd $binary"; }
    if grep -q "not found" <<< "$libraries"; then
        echo "$libraries"
        fail "$binary needs libraries the package does not depend on"
    fi
    echo "$binary: $(grep -c '=>' <<< "$libraries") libraries, all found"
done
echo "the package installs with apt into a fresh Debian 12 root"
