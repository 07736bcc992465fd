#!/usr/bin/env bash
# Installs the build dependencies, builds the Release plug-in and installs it into ~/.vst3.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --parallel

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/TheQuorvel.vst3"
cp -R build/release/TheQuorvel_artefacts/Release/VST3/TheQuorvel.vst3 "$HOME/.vst3/"
echo "Installed $HOME/.vst3/TheQuorvel.vst3"
