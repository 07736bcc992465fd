#pragma once

#include <cstdint>
#include <string>

// A seeded run of random audio, block sizes, layouts and automation of every parameter through one processor,
// the way a long session in a host drives it.
struct SoakRun
{
    double sampleRate = 48000.0;
    double audioSeconds = 10.0;
    std::uint32_t seed = 1;

    struct Result
    {
        std::string fault;          // empty when the output stayed finite throughout
        std::uint64_t outputHash = 0;
        std::int64_t blocks = 0;
        std::int64_t oversamplingChanges = 0;
        std::int64_t hostBypassedBlocks = 0;
        std::int64_t switchedOffBlocks = 0;
        std::int64_t blocksAboveMaximum = 0;
    };

    Result run() const;
};
