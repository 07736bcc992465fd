#!/usr/bin/env bash
# Installs what the Windows build needs from Debian and cross-builds the Windows VST3 bundle with MinGW-w64:
#   build/windows/TheQuorvel_artefacts/Release/VST3/TheQuorvel.vst3/Contents/x86_64-win/TheQuorvel.vst3
# Further arguments go to CMake's configuration step.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh
tools/build-windows-libraries.sh

cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DQUORVEL_WINDOWS_PREFIX="$PWD/build/windows-libraries/prefix" "$@"
cmake --build build/windows --parallel 8

echo "Built build/windows/TheQuorvel_artefacts/Release/VST3/TheQuorvel.vst3"
