#!/usr/bin/env bash
# Builds the processing benchmarks in their own Release tree and runs each of them very briefly, as a
# smoke check that they still build, run and print their table (tools/benchmark.sh measures for real).
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_BENCHMARKS=ON
cmake --build build/bench --parallel 8 --target QuorvelBenchmarks

output=build/bench/benchmark-smoke.txt
build/bench/benchmarks/QuorvelBenchmarks --benchmark_min_time=0.001 > "$output"

if ! grep -q '^Targets' "$output"; then
    cat "$output"
    echo "The benchmarks printed no table of figures." >&2
    exit 1
fi

echo "Benchmarks built and ran briefly; their output is in $output."
