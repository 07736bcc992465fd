#!/usr/bin/env bash
# Builds the saved-state fuzzer (libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer) in build/fuzz
# and runs it from the committed seeds in tests/fuzz/corpus.
#
# By default it makes QUORVEL_FUZZ_RUNS executions (10000) from a fixed seed and the committed seeds alone,
# so that every run of the test command covers nearly the same ground (not exactly: JUCE's timer thread adds
# coverage while an input runs, so the paths part after a few hundred executions).
# With QUORVEL_FUZZ_SECONDS set it explores instead: QUORVEL_FUZZ_JOBS workers (1) each fuzz for that long from
# a new seed, keeping what they learn in build/fuzz/corpus (with more than one, their logs are build/fuzz/fuzz-N.log).
#
# A block that breaks a promise is written to build/fuzz/findings/; copy it into tests/fuzz/corpus with a
# name that says what it found, and it becomes a test case of every build.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/sanitizers/environment.sh

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_SANITIZE=fuzzer \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build build/fuzz --parallel 8 --target QuorvelStateFuzzer

root="$PWD"
fuzzer="$root/build/fuzz/tests/fuzz/QuorvelStateFuzzer"
options=(-max_len=32768 -timeout=30 -print_final_stats=1 -artifact_prefix="$root/build/fuzz/findings/")
mkdir -p build/fuzz/findings

if [ -z "${QUORVEL_FUZZ_SECONDS:-}" ]; then
    # New blocks go to a corpus of this run's own, which nothing else reads.
    rm -rf build/fuzz/reproducible-corpus
    mkdir -p build/fuzz/reproducible-corpus
    "$fuzzer" "${options[@]}" -seed=1 -runs="${QUORVEL_FUZZ_RUNS:-10000}" \
        build/fuzz/reproducible-corpus tests/fuzz/corpus
else
    jobs="${QUORVEL_FUZZ_JOBS:-1}"
    [ "$jobs" -gt 1 ] && options+=(-jobs="$jobs" -workers="$jobs")
    mkdir -p build/fuzz/corpus
    cd build/fuzz
    "$fuzzer" "${options[@]}" -max_total_time="$QUORVEL_FUZZ_SECONDS" "$root/build/fuzz/corpus" "$root/tests/fuzz/corpus"
fi
