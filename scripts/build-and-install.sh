#!/usr/bin/env bash
# Installs what the build needs, builds Zorvik (VST3, LV2 and standalone app) and installs it
# for the current user: the VST3 into ~/.vst3, the LV2 into ~/.lv2, the demo kit into
# $XDG_DATA_HOME/Zorvik/Demo Kit (by default ~/.local/share), and the app into ~/.local/bin
# with its menu entry and icons under ~/.local/share.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZORVIK_BUILD_TESTS=OFF
cmake --build build --parallel "$(nproc)" --target Zorvik_VST3 Zorvik_LV2 Zorvik_Standalone

artefacts=build/Zorvik_artefacts/Release
for format in vst3 lv2; do
    mkdir -p "$HOME/.$format"
    rm -rf "$HOME/.$format/Zorvik.$format"
    cp -R "$artefacts/${format^^}/Zorvik.$format" "$HOME/.$format/"
done

data="${XDG_DATA_HOME:-$HOME/.local/share}"
[[ "$data" == /* ]] || data="$HOME/.local/share"
demo="$data/Zorvik/Demo Kit"
rm -rf "$demo"
python3 resources/demo-kit/make_demo_kit.py "$demo" > /dev/null

# The app, its menu entry (starting it by its full path, so no PATH change is needed) and icons.
cmake --install build --component app --prefix "$HOME/.local" > /dev/null
sed -i "s|^Exec=zorvik$|Exec=\"$HOME/.local/bin/zorvik\"|" "$HOME/.local/share/applications/zorvik.desktop"
command -v update-desktop-database > /dev/null && update-desktop-database -q "$HOME/.local/share/applications" || true
command -v gtk-update-icon-cache > /dev/null && gtk-update-icon-cache -q -t "$HOME/.local/share/icons/hicolor" || true

echo
echo "Installed:       $HOME/.vst3/Zorvik.vst3"
echo "                 $HOME/.lv2/Zorvik.lv2"
echo "Standalone app:  $HOME/.local/bin/zorvik (in the desktop menu as Zorvik)"
echo "Demo kit:        $demo (the folder chooser opens there)"
if [ -d "$HOME/.vst3/Zorvik Demo Kit" ]; then
    echo "Earlier installs kept the demo kit in ~/.vst3/Zorvik Demo Kit; it is no longer used and can go."
fi
