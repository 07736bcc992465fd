#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer (clang) in build/asan and runs
# every test that ctest finds there. A report stops its test and fails the run; reports inside JUCE are
# suppressed only by the commented entries in tools/sanitizers/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/sanitizers/environment.sh

# Leaks are traced with the slow unwinder, which walks through the system libraries that JUCE loads and
# unloads again (X11), so that a suppression can name the JUCE function that called into them.
export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_SANITIZE=address \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build build/asan --parallel 8

# The sanitized plug-in module takes the sanitizer runtime from its host, so it has unresolved symbols by
# design; the plain build checks that it has none. The soak plays a shorter stretch here.
QUORVEL_SOAK_SECONDS="${QUORVEL_SOAK_SECONDS:-8}" tools/with-display.sh ctest --test-dir build/asan --output-on-failure \
    --parallel "$(nproc)" --exclude-regex '^ModuleHasNoUnresolvedSymbols$'

