#pragma once

// Registers the editor benchmarks with Google Benchmark: one full repaint of the window into an image,
// and the message thread's load while the window is open on the desktop with audio running.
void registerEditorBenchmarks();
