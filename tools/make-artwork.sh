#!/usr/bin/env bash
# Regenerates the five pictures in resources/ from the drawing program in tools/artwork/.
# An optional folder argument also receives PNG copies of the pedal pictures, to look at.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S tools/artwork -B build/artwork -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/artwork --parallel 8
build/artwork/QuorvelArtwork_artefacts/Release/QuorvelArtwork resources "$@"
