#!/usr/bin/env bash
# Builds the plug-in with its tests and runs the whole suite: the unit and host-level tests through ctest,
# then every further step in tools/test-steps/, in name order.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh
cmake -S . -B build/tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_BUILD_TESTS=ON
cmake --build build/tests --parallel
tools/with-display.sh ctest --test-dir build/tests --output-on-failure --parallel "$(nproc)"

for step in tools/test-steps/*.sh; do
    [ -e "$step" ] || continue
    echo "== $step"
    "$step"
done
