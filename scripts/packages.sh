# Debian packages the project needs, and a helper that installs only what is missing.
# Sourced by the build and test scripts.

BUILD_PACKAGES=(
    build-essential cmake pkg-config python3
    juce-modules-source juce-tools
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev libsoxr-dev libmpg123-dev libglib2.0-dev libebur128-dev
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libgl-dev
)

# What a build directory with tests needs to build: Ninja and the test frameworks.
TEST_BUILD_PACKAGES=(
    ninja-build libgtest-dev libbenchmark-dev
)

# What the tests run: the window tests run on Xvfb with an xauth cookie; lame encodes the MP3
# files the tests and benchmarks make; the LV2 bundle test runs lv2_validate (lv2-dev), which
# needs sord_validate (sordi).
TEST_PACKAGES=(
    lame
    xvfb xauth x11-utils xdotool
    lilv-utils lv2-dev sordi lintian fakeroot file desktop-file-utils jackd2 openbox
)

# scripts/make-package.sh: dpkg-shlibdeps, dpkg-gencontrol and dpkg-deb.
PACKAGE_PACKAGES=(
    dpkg-dev
)

# The DAW test runs the plug-in in Ardour 7, headless (ardour7-lua with the dummy backend).
DAW_TEST_PACKAGES=(
    ardour
)

# The sanitizer builds and the fuzz targets: clang, its sanitizer and libFuzzer runtimes, and
# llvm-symbolizer for readable reports; lld links the sanitizer builds.
SANITIZER_PACKAGES=(
    clang libclang-rt-14-dev llvm lld
)

# missing_packages PACKAGES...: prints those not installed, one per line.
missing_packages() {
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || echo "$package"
    done
}

ensure_packages() {
    local missing=()
    mapfile -t missing < <(missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0

    # sudo resets the environment, so the setting that keeps debconf from asking (jackd2 asks
    # about real-time priority) goes through it as an argument of env.
    local as_root=(env DEBIAN_FRONTEND=noninteractive)
    [ "$(id -u)" -ne 0 ] && as_root=(sudo "${as_root[@]}")
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
