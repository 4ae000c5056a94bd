#!/usr/bin/env bash
# Installs what the build needs, builds Zorvik (VST3 and standalone app), installs the VST3
# into ~/.vst3 and writes the demo kit beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZORVIK_BUILD_TESTS=OFF
cmake --build build --parallel "$(nproc)" --target Zorvik_VST3 Zorvik_Standalone

artefacts=build/Zorvik_artefacts/Release
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Zorvik.vst3"
cp -R "$artefacts/VST3/Zorvik.vst3" "$HOME/.vst3/"

demo="$HOME/.vst3/Zorvik Demo Kit"
python3 resources/demo-kit/make_demo_kit.py "$demo" > /dev/null

echo
echo "Installed:       $HOME/.vst3/Zorvik.vst3"
echo "Demo kit:        $demo (drop this folder on Zorvik's window)"
echo "Standalone app:  $PWD/$artefacts/Standalone/Zorvik"
