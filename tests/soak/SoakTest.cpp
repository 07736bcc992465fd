/*
 * Runs the seeded soak at several sample rates, expects finite output and checks that the rarer
 * paths were taken at all. The length and seed can be set from the environment, and each run
 * prints its counts and output hash for comparison. A separate test checks that the hash repeats
 * for one seed and differs for another.
 */
#include "SoakRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace
{
    // QUORVEL_SOAK_SECONDS and QUORVEL_SOAK_SEED make the long run and replay a reported one.
    double soakSeconds()
    {
        const auto* text = std::getenv ("QUORVEL_SOAK_SECONDS");
        // atof gives 0 for text that is not a number; the run then has no blocks, and the
        // expectations on the counts fail.
        return text != nullptr ? std::atof (text) : 24.0;
    }

    std::uint32_t soakSeed()
    {
        const auto* text = std::getenv ("QUORVEL_SOAK_SEED");
        return text != nullptr ? (std::uint32_t) std::strtoul (text, nullptr, 10) : 20261227u;
    }
}

class Soak : public ::testing::TestWithParam<double> {};

TEST_P (Soak, OutputStaysFiniteUnderRandomAudioBlockSizesLayoutsAndAutomation)
{
    SoakRun soak;
    soak.sampleRate = GetParam();
    soak.audioSeconds = soakSeconds();
    // Mixing in the rate gives each one its own sequence. The messages print the unmixed seed,
    // since a replay goes through the same step again.
    soak.seed = soakSeed() ^ (std::uint32_t) GetParam();

    const auto result = soak.run();
    std::cout << "soak at " << soak.sampleRate << " Hz, seed " << soakSeed() << ": " << soak.audioSeconds
              << " s of audio in " << result.blocks << " blocks (" << result.blocksAboveMaximum << " above the maximum, "
              << result.hostBypassedBlocks << " host-bypassed, " << result.switchedOffBlocks << " switched off), "
              << result.oversamplingChanges << " oversampling changes, output hash " << result.outputHash << std::endl;

    EXPECT_EQ (result.fault, "") << "replay with QUORVEL_SOAK_SEED=" << soakSeed() << " QUORVEL_SOAK_SECONDS=" << soak.audioSeconds;
    // These floors show that the run reached the rare cases; a finite output alone would also come
    // from a run that missed them.
    EXPECT_GT (result.blocksAboveMaximum, 0);
    EXPECT_GT (result.hostBypassedBlocks, 0);
    EXPECT_GT (result.switchedOffBlocks, 0);
    EXPECT_GT (result.oversamplingChanges, 0);
}

// The cast to int gives names such as 44100Hz; the decimal point of a double is not allowed in a
// test name.
INSTANTIATE_TEST_SUITE_P (SampleRates, Soak, ::testing::Values (22050.0, 44100.0, 48000.0, 96000.0, 192000.0),
                          [] (const ::testing::TestParamInfo<double>& rate) { return std::to_string ((int) rate.param) + "Hz"; });

TEST (SoakSeed, SameSeedGivesTheSameOutputAndAnotherSeedDoesNot)
{
    SoakRun soak;
    // 1.5 s ends within the first segment, so each of these runs uses a single layout, maximum
    // block size and signal.
    soak.audioSeconds = 1.5;
    soak.seed = 7;
    const auto first = soak.run();
    const auto again = soak.run();
    soak.seed = 8;
    const auto other = soak.run();

    EXPECT_EQ (first.fault, "");
    EXPECT_EQ (first.outputHash, again.outputHash);
    EXPECT_EQ (first.blocks, again.blocks);
    EXPECT_NE (first.outputHash, other.outputHash);
}
