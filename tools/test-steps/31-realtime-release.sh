#!/usr/bin/env bash
# Runs the real-time safety tests once more in an optimised build, the one hosts load: there JUCE's
# assertions are compiled out and the optimiser has had its say.
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake -S . -B build/realtime-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_TESTS=ON
cmake --build build/realtime-release --parallel 8 --target QuorvelRealtimeTests
build/realtime-release/tests/realtime/QuorvelRealtimeTests
