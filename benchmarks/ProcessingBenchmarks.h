#pragma once

// Registers the processing benchmarks with Google Benchmark.
void registerProcessingBenchmarks();

// The largest difference between the plug-in's output and the stage floor's for the same input at
// defaults, once both have settled: shows that the floor computes what the plug-in computes.
float largestDifferenceFromStageFloor();
