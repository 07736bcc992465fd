#!/usr/bin/env bash
# Builds the processing and editor benchmarks in their own Release tree and runs each of them very briefly,
# as a smoke check that they still build, run and print their table (tools/benchmark.sh measures for real).
# The editor's figures need a desktop window, so the program runs inside a virtual display.
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_BENCHMARKS=ON
cmake --build build/bench --parallel 8 --target QuorvelBenchmarks

output=build/bench/benchmark-smoke.txt
tools/with-display.sh build/bench/benchmarks/QuorvelBenchmarks --benchmark_min_time=0.001 > "$output"

if ! grep -q '^Targets' "$output"; then
    cat "$output"
    echo "The benchmarks printed no table of figures." >&2
    exit 1
fi

if grep -q 'open editor, % of one core *n/a' "$output"; then
    cat "$output"
    echo "The benchmarks did not measure the open editor." >&2
    exit 1
fi

echo "Benchmarks built and ran briefly; their output is in $output."
