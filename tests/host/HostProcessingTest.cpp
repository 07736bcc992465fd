/*
 * Runs the built plug-in as a host would and judges it by the samples that come back. Each test
 * takes a prepared instance from activePlugin, sends a sine through processInBlocks, which
 * overwrites the buffer, and compares the result with a copy of the input or with a second
 * instance. amplitudeAt measures single harmonics where a sample-by-sample difference would say
 * too little. A plug-in that fails to load arrives as null, so each test asserts on the pointer
 * before using it.
 */
#include "host/PluginHost.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    // At 48 kHz one cycle takes 128 samples, so a block of 512 holds 4 cycles.
    constexpr float frequency = 375.0f; // a whole number of cycles per block keeps the bins clean

    // Amplitude of one frequency in a channel, from sample `start` on (Goertzel).
    double amplitudeAt (const juce::AudioBuffer<float>& buffer, int channel, int start, double hz)
    {
        const auto omega = juce::MathConstants<double>::twoPi * hz / sampleRate;
        const auto coefficient = 2.0 * std::cos (omega);
        double s1 = 0.0, s2 = 0.0;

        // Only the last two states are carried along; after the loop they are enough to give the
        // magnitude of this one frequency.
        for (int i = start; i < buffer.getNumSamples(); ++i)
        {
            const auto s0 = buffer.getSample (channel, i) + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }

        const auto n = buffer.getNumSamples() - start;
        // A sine of amplitude A leaves a magnitude of A * n / 2, hence the factor 2 / n: 0.5 over
        // 38400 samples gives 9600 and comes back as 0.5. Rounding can push a power near zero
        // slightly below it, which jmax keeps out of the square root. The start must lie before
        // the end of the buffer, or n is not positive.
        return 2.0 * std::sqrt (juce::jmax (0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2)) / n;
    }

    // Returns null if loading failed; otherwise the instance is prepared with the same layout on
    // its input and output.
    std::unique_ptr<juce::AudioPluginInstance> activePlugin (const juce::AudioChannelSet& layout)
    {
        auto plugin = PluginHost::load();

        if (plugin != nullptr)
            PluginHost::activate (*plugin, sampleRate, blockSize, layout);

        return plugin;
    }
}

TEST (HostProcessing, DefaultsDistortASineOnMonoAndStereoTracks)
{
    for (const auto& layout : { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() })
    {
        SCOPED_TRACE (layout.getDescription());
        auto plugin = activePlugin (layout);
        ASSERT_NE (plugin, nullptr);

        const auto channels = layout.size();
        auto buffer = ProcessorHarness::makeSine (channels, (int) sampleRate, sampleRate, frequency, 0.5f);
        const auto input = buffer;
        ProcessorHarness::processInBlocks (*plugin, buffer, blockSize);

        ASSERT_TRUE (ProcessorHarness::allFinite (buffer));
        // Skips the first 9600 samples as settling time. The other 38400 hold 300 cycles of 375 Hz
        // and 900 of 1125 Hz, both whole numbers, so neither tone leaks into the measurement of
        // the other.
        const int settled = (int) (0.2 * sampleRate);

        for (int channel = 0; channel < channels; ++channel)
        {
            const auto fundamental = amplitudeAt (buffer, channel, settled, frequency);
            const auto third = amplitudeAt (buffer, channel, settled, 3.0 * frequency);
            // The input must hold no third harmonic, so that the one found in the output can only
            // come from the plug-in.
            EXPECT_NEAR (amplitudeAt (input, channel, settled, 3.0 * frequency), 0.0, 1.0e-4);
            EXPECT_GT (fundamental, 0.01);
            EXPECT_GT (third / fundamental, 0.05) << "the tanh stage adds odd harmonics";
        }
    }
}

TEST (HostProcessing, EnabledOffAndHostBypassBothPassTheInputThrough)
{
    for (const auto* switchId : { "pluginEnabled", "bypass" })
    {
        SCOPED_TRACE (switchId);
        auto plugin = activePlugin (juce::AudioChannelSet::stereo());
        ASSERT_NE (plugin, nullptr);

        // The bypass parameter is taken by position, as the last in the list, and the other one by
        // its hashed identifier. Wrapping switchId in a String makes the comparison one of text,
        // not of pointers.
        auto* parameter = juce::String (switchId) == "bypass" ? plugin->getParameters().getLast()
                                                              : PluginHost::parameterNamed (*plugin, PluginHost::hostIdOf (switchId));
        ASSERT_NE (parameter, nullptr);
        // The two switches work in opposite senses: bypass passes the signal through at 1,
        // pluginEnabled at 0.
        parameter->setValueNotifyingHost (juce::String (switchId) == "bypass" ? 1.0f : 0.0f);

        auto buffer = ProcessorHarness::makeSine (2, 8 * blockSize, sampleRate, frequency, 0.5f);
        const auto input = buffer;
        ProcessorHarness::processInBlocks (*plugin, buffer, blockSize);

        // The comparison is sample by sample and exact, so a pass-through delayed by even one
        // sample would fail as well.
        EXPECT_EQ (ProcessorHarness::maxAbsDifference (buffer, input), 0.0f);
    }
}

// With a mono input the right output channel is the VST3 client's own scratch memory, which a stereo run before
// leaves full of audio: it must come back silent, whatever the footswitch and the host's Bypass say.
TEST (HostProcessing, MonoInputGivesASilentRightOutputOnProcessedAndBypassedBlocks)
{
    for (const juce::String mode : { "effect on", "pluginEnabled", "bypass" })
    {
        SCOPED_TRACE (mode);
        auto plugin = activePlugin (juce::AudioChannelSet::stereo());
        ASSERT_NE (plugin, nullptr);
        auto stereoRun = ProcessorHarness::makeSine (2, 4 * blockSize, sampleRate, frequency, 0.5f);
        ProcessorHarness::processInBlocks (*plugin, stereoRun, blockSize);
        // The same instance is reused, since a fresh one would not carry the audio of the stereo
        // run; it is released before its layout changes.
        plugin->releaseResources();
        PluginHost::activate (*plugin, sampleRate, blockSize, juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo());

        if (mode != "effect on")
        {
            auto* parameter = mode == "bypass" ? plugin->getParameters().getLast()
                                               : PluginHost::parameterNamed (*plugin, PluginHost::hostIdOf ("pluginEnabled"));
            ASSERT_NE (parameter, nullptr);
            parameter->setValueNotifyingHost (mode == "bypass" ? 1.0f : 0.0f);
        }

        auto buffer = ProcessorHarness::makeSine (2, 20 * blockSize, sampleRate, frequency, 0.5f);
        // The host feeds one channel only, but the buffer needs two for the stereo output. NaN in
        // the second shows up either way: left untouched it counts as non-zero below, and mixed
        // into the left channel it makes that one non-finite.
        juce::FloatVectorOperations::fill (buffer.getWritePointer (1), std::numeric_limits<float>::quiet_NaN(), buffer.getNumSamples());
        auto input = buffer;
        ProcessorHarness::processInBlocks (*plugin, buffer, blockSize);

        int nonZero = 0;

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            nonZero += buffer.getSample (1, i) != 0.0f ? 1 : 0;

        EXPECT_EQ (nonZero, 0) << "right output samples that are not silence";

        // These two buffers refer to the first channel of the existing ones without copying. The
        // right channel has to stay out of the comparison because the input copy still holds NaN
        // there.
        const juce::AudioBuffer<float> left (buffer.getArrayOfWritePointers(), 1, buffer.getNumSamples());
        const juce::AudioBuffer<float> inputLeft (input.getArrayOfWritePointers(), 1, input.getNumSamples());
        ASSERT_TRUE (ProcessorHarness::allFinite (left));
        const auto leftChange = ProcessorHarness::maxAbsDifference (left, inputLeft);

        if (mode == "effect on")
            EXPECT_GT (leftChange, 0.01f);
        else
            EXPECT_EQ (leftChange, 0.0f);
    }
}

TEST (HostProcessing, AutomatedParameterChangesTheOutputFromTheNextBlock)
{
    auto changed = activePlugin (juce::AudioChannelSet::stereo());
    auto reference = activePlugin (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (changed != nullptr && reference != nullptr);

    auto run = [] (juce::AudioPluginInstance& plugin, int start)
    {
        // Builds the sine from its beginning and keeps only the last block, so successive calls
        // continue one signal: start 1536 makes 2048 samples and copies 1536 to 2047.
        auto all = ProcessorHarness::makeSine (2, start + blockSize, sampleRate, frequency, 0.5f);
        juce::AudioBuffer<float> block (2, blockSize);

        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, all, channel, start, blockSize);

        ProcessorHarness::processInBlocks (plugin, block, blockSize);
        return block;
    };

    // Both instances must agree exactly while their settings are equal; only then can a later
    // difference be put down to the changed parameter.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ (ProcessorHarness::maxAbsDifference (run (*changed, i * blockSize), run (*reference, i * blockSize)), 0.0f);

    auto* output = PluginHost::parameterNamed (*changed, PluginHost::hostIdOf ("outputGainUi"));
    ASSERT_NE (output, nullptr);
    output->setValueNotifyingHost (0.0f);
    ProcessorHarness::flushMessages (700);

    const auto after = run (*changed, 20 * blockSize);
    const auto unchanged = run (*reference, 20 * blockSize);
    EXPECT_GT (ProcessorHarness::maxAbsDifference (after, unchanged), 0.01f);
    // Compares the last 16 samples, 496 to 511, where a gain that glides to its new value has
    // moved furthest within the block.
    EXPECT_LT (after.getMagnitude (0, blockSize - 16, 16), unchanged.getMagnitude (0, blockSize - 16, 16));
}
