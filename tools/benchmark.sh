#!/usr/bin/env bash
# Builds the processing and editor benchmarks in a Release tree and runs them all in one run, inside a
# virtual display for the editor's window; the table at the end holds the figures, the ratios between them
# and the targets. Extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-dependencies.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_BENCHMARKS=ON
cmake --build build/bench --parallel 8 --target QuorvelBenchmarks

exec tools/with-display.sh build/bench/benchmarks/QuorvelBenchmarks --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true "$@"
