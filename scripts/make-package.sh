#!/usr/bin/env bash
# Builds the Debian package zorvik_<version>_<arch>.deb:
#
#   bash scripts/make-package.sh [--no-build] [BUILD_DIR [OUTPUT_DIR]]
#
# It installs what the build and the packaging need, builds the VST3, the LV2, the standalone
# app and the demo kit in BUILD_DIR (default: build, the folder build-and-install.sh uses; a
# new one is configured for Release), installs them under /usr in a staging folder, strips the
# binaries, takes the dependencies from dpkg-shlibdeps and writes the package into OUTPUT_DIR
# (default: the top of the repository). --no-build packages what BUILD_DIR already holds and
# installs nothing (the test suite packages its own build this way).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

build_first=1
if [ "${1:-}" = "--no-build" ]; then
    build_first=0
    shift
fi
build="${1:-build}"
output="$(mkdir -p "${2:-.}" && cd "${2:-.}" && pwd)"

if [ "$build_first" = 1 ]; then
    ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    # A new build directory takes Debian's build flags, as a package build gets them from
    # dpkg-buildflags (the hardening ones every plain build has anyway: cmake/Hardening.cmake).
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cppflags="$(dpkg-buildflags --get CPPFLAGS)"
        CFLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
            LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
            cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORVIK_BUILD_TESTS=OFF
    fi
    cmake --build "$build" --parallel "$(nproc)" --target Zorvik_VST3 Zorvik_LV2 Zorvik_Standalone zorvik_demo_kit
fi

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
case "$(cache_value CMAKE_BUILD_TYPE)" in
    Release|RelWithDebInfo|MinSizeRel) ;;
    *) echo "make-package.sh: $build is a $(cache_value CMAKE_BUILD_TYPE) build; package a Release build" >&2; exit 1 ;;
esac
if [ -n "$(cache_value ZORVIK_SANITIZER)" ]; then
    echo "make-package.sh: $build is a sanitizer build; package a plain one" >&2
    exit 1
fi
version="$(cache_value CMAKE_PROJECT_VERSION)"
# The VST3 bundle's binary folder, named by the framework from its own architecture value.
vst3_binary_folder="$(cache_value JUCE_TARGET_ARCHITECTURE)-linux"
# The framework's sources are compiled into every binary: the package names the exact source
# release it was built from, as Debian does for statically built code.
built_using="$(dpkg-query -W -f='${source:Package} (= ${source:Version})' juce-modules-source)" \
    || { echo "make-package.sh: juce-modules-source is not installed" >&2; exit 1; }
arch="$(dpkg --print-architecture)"

stage="$(mktemp -d "${TMPDIR:-/tmp}/zorvik-package.XXXXXX")"
trap 'rm -rf "$stage"' EXIT
root="$stage/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr > /dev/null

# What Debian's helpers would do: compressed manual page and changelog, the copyright file,
# stripped binaries, plain permissions.
docs="$root/usr/share/doc/zorvik"
mkdir -p "$docs"
cp packaging/debian/copyright "$docs/copyright"
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}"
mkdir -p "$stage/debian"
cp packaging/debian/control "$stage/debian/control"
cat > "$stage/debian/changelog" <<EOF
zorvik ($version) unstable; urgency=medium

  * Zorvik $version: VST3 and LV2 plug-ins, standalone app (ALSA and JACK),
    demo kit.

 -- Audio Corvane <packages@audiocorvane.example>  $(date -u -R -d "@$SOURCE_DATE_EPOCH")
EOF
gzip -9n < "$stage/debian/changelog" > "$docs/changelog.gz"
gzip -9nf "$root/usr/share/man/man1/zorvik.1"

binaries=(
    "$root/usr/bin/zorvik"
    "$root/usr/lib/vst3/Zorvik.vst3/Contents/$vst3_binary_folder/Zorvik.so"
    "$root/usr/lib/lv2/Zorvik.lv2/libZorvik.so"
)
strip --remove-section=.comment --remove-section=.note "${binaries[0]}"
strip --remove-section=.comment --remove-section=.note --strip-unneeded "${binaries[1]}" "${binaries[2]}"
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "${binaries[0]}"

# Dependencies from the libraries the binaries link, as dpkg-shlibdeps finds them.
(
    cd "$stage"
    dpkg-shlibdeps -Tdebian/substvars "${binaries[@]/#$stage\//}" 2> shlibdeps.log \
        || { cat shlibdeps.log >&2; exit 1; }
    mkdir -p root/DEBIAN
    dpkg-gencontrol -pzorvik -Proot -Tdebian/substvars -fdebian/files \
        "-Vzorvik:Built-Using=$built_using"
)
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum > DEBIAN/md5sums)

package="$output/zorvik_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$package" > /dev/null
echo "$package"
