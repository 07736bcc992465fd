#!/usr/bin/env bash
# Builds the saved-state fuzzer (libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer) in build/fuzz
# and runs it from the committed seeds in tests/fuzz/corpus for QUORVEL_FUZZ_SECONDS (60 by default).
# A block that breaks a promise is written to build/fuzz/findings/; copy it into tests/fuzz/corpus with a
# name that says what it found, and it becomes a test case of every build.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/sanitizers/environment.sh

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_SANITIZE=fuzzer \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build build/fuzz --parallel 8 --target QuorvelStateFuzzer

mkdir -p build/fuzz/corpus build/fuzz/findings
build/fuzz/tests/fuzz/QuorvelStateFuzzer -max_total_time="${QUORVEL_FUZZ_SECONDS:-60}" -max_len=32768 -timeout=30 \
    -print_final_stats=1 -artifact_prefix=build/fuzz/findings/ build/fuzz/corpus tests/fuzz/corpus
