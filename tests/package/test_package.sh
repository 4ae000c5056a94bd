#!/usr/bin/env bash
# The Debian package made from a build, checked as Debian would and installed as a user would,
# with no root rights needed on the host:
#   1. scripts/make-package.sh packages what the build holds;
#   2. lintian finds no error and no warning beyond the package's own overrides;
#   3. apt resolves its dependencies from Debian's package lists as if for an empty system;
#   4. dpkg installs it into a fresh, empty root (--root, under fakeroot), with every file where
#      it belongs, and removes it again leaving nothing behind;
#   5. in that root, Ardour's VST3 scanner finds the VST3 in usr/lib/vst3, lv2ls the LV2 in
#      usr/lib/lv2, and the desktop entry names the installed app and icon.
# With ZORVIK_PACKAGE_TEST_DEBIAN_ROOT=1 it also installs the package with apt into a real
# Debian 12 minbase root (debootstrap under fakechroot, network needed, a few minutes) and
# checks there that every library the binaries need is found.
#
#   test_package.sh <source dir> <build dir> <work dir>
# Exit status: 0 passed, 1 failed, 77 skipped (a tool it needs is missing, named).
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
build="$(cd "$2" && pwd)"
work="$3"

for tool in dpkg-deb dpkg-shlibdeps dpkg-gencontrol lintian fakeroot apt-get; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIPPED: $tool is missing (Debian packages dpkg-dev, lintian, fakeroot, apt)"
        exit 77
    fi
done

fail() { echo "FAILED: $*"; exit 1; }
started=$SECONDS
rm -rf "$work"
mkdir -p "$work"
work="$(cd "$work" && pwd)"

echo "== make-package.sh"
package="$(bash "$source_dir/scripts/make-package.sh" --no-build "$build" "$work" | tail -n 1)"
[ -f "$package" ] || fail "make-package.sh wrote no package"
version="$(dpkg-deb -f "$package" Version)"
echo "$package: $(du -h "$package" | cut -f1), version $version"
dpkg-deb -f "$package" Depends Recommends

echo "== lintian"
# Run as any user, lintian prints everything it finds; the package's overrides hide what is
# kept on purpose (each with its reason) and show up as O: lines.
lintian_output="$(lintian --display-info --pedantic --show-overrides --tag-display-limit 0 "$package" 2>&1 \
                  | grep -v '^running with root privileges' || true)"
echo "${lintian_output:-(nothing to report)}"
if grep -q '^[EW]:' <<< "$lintian_output"; then
    fail "lintian reports errors or warnings"
fi

echo "== dependencies resolved for an empty Debian system"
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: > "$root/var/lib/dpkg/status"
if [[ "$(apt-cache policy libc6 2> /dev/null)" =~ Candidate:\ [0-9] ]]; then
    plan="$(apt-get -s -o Dir::State::status="$root/var/lib/dpkg/status" -o Debug::NoLocking=1 \
            install "$package" 2>&1)" || { echo "$plan"; fail "apt cannot install the package's dependencies"; }
    grep -q '^Inst zorvik ' <<< "$plan" || { echo "$plan"; fail "apt would not install zorvik"; }
    echo "apt would install zorvik with $(grep -c '^Inst ' <<< "$plan") packages in all on an empty system:"
    sed -n 's/^Inst \([^ ]*\) .*/\1/p' <<< "$plan" | tr '\n' ' ' | fold -s -w 100
    echo
else
    echo "SKIPPED: apt has no package lists here, so the dependencies cannot be resolved (apt-get update fills them)"
    exit 77
fi

echo "== dpkg --root into an empty root"
# The root holds nothing, so the dependencies are waived here; the step above resolved them.
# dpkg looks for ldconfig and start-stop-daemon on PATH, and a normal user's PATH has no sbin.
dpkg_root() { PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin" fakeroot dpkg --root="$root" --log=/dev/null --force-not-root --force-depends "$@"; }
dpkg_root -i "$package" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg could not install the package"; }
status="$(dpkg --root="$root" -s zorvik | sed -n 's/^Status: //p')"
[ "$status" = "install ok installed" ] || fail "package status: $status"

# The VST3 bundle's binary folder, as the framework named it in this build.
vst3_binary_folder="$(sed -n 's/^JUCE_TARGET_ARCHITECTURE:INTERNAL=//p' "$build/CMakeCache.txt")-linux"
expected=(
    usr/bin/zorvik
    "usr/lib/vst3/Zorvik.vst3/Contents/$vst3_binary_folder/Zorvik.so"
    usr/lib/lv2/Zorvik.lv2/manifest.ttl
    usr/lib/lv2/Zorvik.lv2/dsp.ttl
    usr/lib/lv2/Zorvik.lv2/ui.ttl
    usr/lib/lv2/Zorvik.lv2/libZorvik.so
    usr/share/applications/zorvik.desktop
    usr/share/icons/hicolor/scalable/apps/zorvik.svg
    usr/share/man/man1/zorvik.1.gz
    usr/share/doc/zorvik/copyright
    usr/share/doc/zorvik/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/zorvik.png")
done
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "not installed: /$file"
done
[ -x "$root/usr/bin/zorvik" ] || fail "/usr/bin/zorvik is not executable"
for size in 16 22 24 32 48 64 128 256; do
    file "$root/usr/share/icons/hicolor/${size}x${size}/apps/zorvik.png" | grep -q "$size x $size" \
        || fail "the ${size}x${size} icon is $(file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/zorvik.png")"
done
demo_files="$(find "$root/usr/share/zorvik/Demo Kit" -name '*.wav' | wc -l)"
[ "$demo_files" -ge 12 ] || fail "the demo kit holds $demo_files samples"
unexpected="$(cd "$root" && find . -type f ! -path './var/lib/dpkg/*' | sed 's|^\./||' \
              | grep -v -x -F "$(printf '%s\n' "${expected[@]}")" | grep -v '^usr/share/zorvik/Demo Kit/' || true)"
[ -z "$unexpected" ] || fail "files installed outside the expected places: $unexpected"
echo "installed: ${#expected[@]} files where they belong and $demo_files demo-kit samples in /usr/share/zorvik/Demo Kit"

grep -q '^Exec=zorvik$' "$root/usr/share/applications/zorvik.desktop" || fail "the desktop entry does not start zorvik"
grep -q '^Icon=zorvik$' "$root/usr/share/applications/zorvik.desktop" || fail "the desktop entry has no zorvik icon"
command -v desktop-file-validate > /dev/null \
    || { echo "SKIPPED: desktop-file-validate is not installed (Debian package desktop-file-utils)"; exit 77; }
desktop-file-validate "$root/usr/share/applications/zorvik.desktop" || fail "desktop-file-validate"

echo "== hosts find the installed plug-ins"
scanner=/usr/lib/ardour7/ardour-vst3-scanner
if [ -x "$scanner" ]; then
    home="$work/scanner-home"
    mkdir -p "$home"
    HOME="$home" XDG_CACHE_HOME="$home/.cache" XDG_CONFIG_HOME="$home/.config" LD_LIBRARY_PATH=/usr/lib/ardour7 \
        "$scanner" "$root/usr/lib/vst3/Zorvik.vst3" > "$work/scanner.log" 2>&1 \
        || { cat "$work/scanner.log"; fail "Ardour's VST3 scanner failed on $root/usr/lib/vst3/Zorvik.vst3"; }
    cache="$(find "$home/.cache" -name '*.v3i' | head -n 1)"
    [ -n "$cache" ] || fail "Ardour's scanner wrote no cache entry"
    grep -q 'name="Zorvik"' "$cache" || fail "Ardour's scanner did not list Zorvik: $(cat "$cache")"
    echo "Ardour's VST3 scanner lists Zorvik in $root/usr/lib/vst3 ($(grep -o 'vendor="[^"]*"' "$cache" | head -n 1))"
else
    echo "SKIPPED: Ardour's VST3 scanner is not installed (Debian package ardour)"
    exit 77
fi
if ! command -v lv2ls > /dev/null; then
    echo "SKIPPED: lv2ls is not installed (Debian package lilv-utils)"
    exit 77
fi
listed="$(LV2_PATH="$root/usr/lib/lv2" lv2ls)"
[ "$listed" = "https://audiocorvane.example/plugins/zorvik" ] || fail "lv2ls lists '$listed' in $root/usr/lib/lv2"
echo "lv2ls lists $listed in $root/usr/lib/lv2"

echo "== dpkg --remove"
dpkg_root --purge zorvik > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg could not remove the package"; }
left="$(cd "$root" && find usr -type f 2> /dev/null || true)"
[ -z "$left" ] || fail "files left behind after removal: $left"

if [ "${ZORVIK_PACKAGE_TEST_DEBIAN_ROOT:-0}" = 1 ]; then
    status=0
    bash "$source_dir/tests/package/install_in_debian_root.sh" "$package" "$work-debian-root" || status=$?
    [ "$status" = 0 ] || [ "$status" = 77 ] || fail "the install into a Debian 12 root"
fi

echo "passed in $((SECONDS - started)) s"
