#pragma once

#include <string>

// The names under which the benchmarks run and the figure table finds them.
namespace BenchmarkNames
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int defaultOversampling = 1;
    constexpr int tailSeconds = 10;
    constexpr double editorSeconds = 3.0;

    // The glow over the window, by the steady input level that sets its opacity.
    enum class Glow { invisible, half, full };
    float glowInputRmsDb (Glow glow);
    const char* glowText (Glow glow);

    const char* oversamplingText (int choice);

    std::string processBlock (double sampleRate, int numSamples, int oversampling);
    std::string stageFloor();
    std::string parameterApplication (bool everyValueChanged);
    std::string parameterWrites();
    std::string blockWithChange (bool changed);
    std::string silentTail (bool biasOn, int second);
    std::string editorRepaint (Glow glow);
    std::string editorOnDesktop();
}
