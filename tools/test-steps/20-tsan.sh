#!/usr/bin/env bash
# Builds the whole suite with ThreadSanitizer (clang) in build/tsan and runs the threaded tests there: every
# test whose name holds "Thread" (tests/stress and any other suite named so). A data race fails the run;
# races inside JUCE are suppressed only by the commented entries in tools/sanitizers/tsan.supp.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/sanitizers/environment.sh

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_SANITIZE=thread \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build build/tsan --parallel 8
tools/with-display.sh ctest --test-dir build/tsan --output-on-failure --parallel "$(nproc)" --tests-regex Thread --no-tests=error
