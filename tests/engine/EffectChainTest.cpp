/*
 * Runs the processor's effect chain, single stages of it or a standalone two-band stage on short
 * buffers and compares the samples that come out. Two-band tests build their own
 * MultiBandProcessor through prepareBands, while the others reach the live chain of a prepared
 * processor through Inspector. Where two runs must agree, they are compared bit for bit, so both
 * sides need the same noise and settings up to that point. Band levels are measured on the second
 * half of a long sine, which leaves the first half for the filters to settle.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

using namespace EngineTestSupport;

namespace
{
    constexpr double sampleRate = 48000.0;

    // The channel count is fixed at two, so the mono test runs a one-channel block through a stage
    // prepared for stereo.
    juce::dsp::ProcessSpec stereoSpec (int maximumBlockSize)
    {
        return { sampleRate, (juce::uint32) maximumBlockSize, 2 };
    }

    // Works in place: the block refers to the buffer's own memory, so callers that need the input
    // later copy it first. The bypass argument merely sets a flag in the context, and it is up to
    // the stage to honour it.
    template <typename Stage>
    void runStage (Stage& stage, juce::AudioBuffer<float>& buffer, bool bypassed = false)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        juce::dsp::ProcessContextReplacing<float> context (block);
        context.isBypassed = bypassed;
        stage.process (context);
    }

    void prepareBands (MultiBandProcessor& bands, int maximumBlockSize, float crossover, float lowDb, float highDb)
    {
        bands.prepare (stereoSpec (maximumBlockSize));
        bands.lowPass.setCutoffFrequency (crossover);
        bands.highPass.setCutoffFrequency (crossover);
        bands.lowGain.setGainDecibels (lowDb);
        bands.highGain.setGainDecibels (highDb);
        // Comes after the gain targets so that they take effect without a ramp. A gain set after
        // this call starts ramping again, which the bypass test uses.
        bands.reset();
    }

    // Sums in double to keep rounding small over thousands of samples. firstSample must be below
    // the buffer length, because the number of remaining samples is the divisor.
    double rmsOverTail (const juce::AudioBuffer<float>& buffer, int channel, int firstSample)
    {
        double sum = 0.0;

        for (int i = firstSample; i < buffer.getNumSamples(); ++i)
            sum += juce::square ((double) buffer.getSample (channel, i));

        return std::sqrt (sum / (buffer.getNumSamples() - firstSample));
    }
}

TEST (EffectChain, BypassedStagesLeaveTheBlockBitIdentical)
{
    TheQuorvelProcessor processor;
    prepareWithoutFade (processor, sampleRate, 512);
    auto& chain = Inspector::chain (processor);

    // Each stage is a different type, so the table hides them behind one function signature.
    struct Stage { const char* name; std::function<void (juce::AudioBuffer<float>&)> runBypassed; };

    const Stage stages[] = {
        { "bias", [&] (auto& b) { runStage (chain.get<EffectChainStage::bias>(), b, true); } },
        { "two bands", [&] (auto& b) { runStage (chain.get<EffectChainStage::multiBand>(), b, true); } },
        { "distortion", [&] (auto& b) { runStage (chain.get<EffectChainStage::distortion>(), b, true); } },
        { "ladder", [&] (auto& b) { runStage (chain.get<EffectChainStage::ladder>(), b, true); } },
    };

    for (const auto& stage : stages)
    {
        SCOPED_TRACE (stage.name);
        auto buffer = noise (2, 512, 0.8f);
        const auto copy = buffer;
        stage.runBypassed (buffer);
        EXPECT_TRUE (bitIdentical (buffer, copy));
    }

    // With flags 1 to 4 set and both gains at 0 dB the whole chain passes its input bit for bit.
    auto& parameters = processor.getParameterSet();

    // The chain is run directly below, so no processBlock call picks these changes up. The resets
    // that follow have to bring the new switches and gains into the chain and end their ramps.
    for (auto* toggle : { parameters.bias.biasEnabled, parameters.multiBand.multiBandEnabled,
                          parameters.distortion.distortionEnabled, parameters.ladder.ladderEnabled })
        toggle->setValueNotifyingHost (0.0f);

    // 0 dB is a factor of exactly 1, and multiplying by 1 leaves the bits of a sample alone.
    ProcessorHarness::setPlain (*parameters.main.inputGain, 0.0f);
    ProcessorHarness::setPlain (*parameters.main.outputGain, 0.0f);
    processor.reset();
    processor.reset();

    auto buffer = noise (2, 512, 0.8f);
    const auto copy = buffer;
    runStage (chain, buffer);
    EXPECT_TRUE (bitIdentical (buffer, copy));
}

TEST (EffectChain, BypassedTwoBandStageKeepsFilterStatesAndMovesItsGains)
{
    MultiBandProcessor bypassedFirst, reference;

    for (auto* bands : { &bypassedFirst, &reference })
    {
        prepareBands (*bands, 4096, 500.0f, -6.0f, 3.0f);
        // Set after the reset in prepareBands, so both stages now have a low-band ramp from -6 dB
        // to -20 dB pending.
        bands->lowGain.setGainDecibels (-20.0f);
    }

    // 2400 samples are 0.05 s at 48 kHz, just enough for the ramp to finish while the stage is
    // bypassed.
    auto ignored = noise (2, 2400, 0.9f, 7);
    runStage (bypassedFirst, ignored, true);
    EXPECT_FALSE (bypassedFirst.lowGain.isSmoothing());
    EXPECT_TRUE (reference.lowGain.isSmoothing());

    // Jumps the reference gain to its target without touching the filters. The two stages can then
    // match only if the bypassed noise left no trace in the filter states.
    reference.lowGain.reset();

    auto a = noise (2, 1024, 0.5f, 3);
    auto b = a;
    runStage (bypassedFirst, a);
    runStage (reference, b);
    EXPECT_TRUE (bitIdentical (a, b));
}

TEST (EffectChain, TwoBandSumHasAFlatMagnitude)
{
    // The measured half is 12000 samples, or 0.25 s. At 30 Hz that is 7.5 cycles, a whole number
    // of half cycles, so the sine's RMS is not skewed by a partial one.
    constexpr int length = 24000;

    for (const float crossover : { 100.0f, 1000.0f, 10000.0f })
    {
        for (const float frequency : { 30.0f, 200.0f, 1000.0f, 3000.0f, 10000.0f, 18000.0f })
        {
            SCOPED_TRACE (juce::String (crossover) + " Hz crossover, " + juce::String (frequency) + " Hz sine");
            MultiBandProcessor bands;
            prepareBands (bands, length, crossover, 0.0f, 0.0f);

            auto buffer = ProcessorHarness::makeSine (2, length, sampleRate, frequency, 0.5f);
            const auto input = buffer;
            runStage (bands, buffer);

            // The bands may shift the phase when they are summed, so levels are compared instead
            // of samples.
            const auto gainDb = juce::Decibels::gainToDecibels (rmsOverTail (buffer, 0, length / 2) / rmsOverTail (input, 0, length / 2));
            EXPECT_NEAR (gainDb, 0.0, 0.01);
            EXPECT_EQ (std::memcmp (buffer.getReadPointer (0), buffer.getReadPointer (1), sizeof (float) * length), 0);
        }
    }
}

TEST (EffectChain, TwoBandLevelsScaleTheirBands)
{
    constexpr int length = 24000;
    MultiBandProcessor bands;
    prepareBands (bands, length, 1000.0f, -20.0f, 6.0f);

    // Both sines lie far from the 1000 Hz crossover, at a twentieth and at fifteen times of it, so
    // the other band adds almost nothing. The stage is not reset between them; what the first sine
    // leaves behind decays in the unmeasured half.
    for (const auto& [frequency, expectedDb] : { std::pair { 50.0f, -20.0 }, std::pair { 15000.0f, 6.0 } })
    {
        SCOPED_TRACE (frequency);
        auto buffer = ProcessorHarness::makeSine (2, length, sampleRate, frequency, 0.25f);
        const auto input = buffer;
        runStage (bands, buffer);
        EXPECT_NEAR (juce::Decibels::gainToDecibels (rmsOverTail (buffer, 0, length / 2) / rmsOverTail (input, 0, length / 2)), expectedDb, 0.1);
    }
}

TEST (EffectChain, MonoBlockGivesTheFirstChannelOfAStereoRun)
{
    MultiBandProcessor mono, stereo;
    prepareBands (mono, 512, 300.0f, -10.0f, 2.0f);
    prepareBands (stereo, 512, 300.0f, -10.0f, 2.0f);

    auto stereoBuffer = noise (2, 512, 0.7f);
    juce::AudioBuffer<float> monoBuffer (1, 512);
    monoBuffer.copyFrom (0, 0, stereoBuffer, 0, 0, 512);

    runStage (mono, monoBuffer);
    runStage (stereo, stereoBuffer);
    EXPECT_EQ (std::memcmp (monoBuffer.getReadPointer (0), stereoBuffer.getReadPointer (0), 512 * sizeof (float)), 0);
}

TEST (EffectChain, ResetClearsStatesEndsRampsAndKeepsFlags)
{
    TheQuorvelProcessor used, fresh;

    for (auto* processor : { &used, &fresh })
    {
        prepareWithoutFade (*processor, sampleRate, 512);
        processor->getParameterSet().bias.biasEnabled->setValueNotifyingHost (0.0f);
        Inspector::updateParameters (*processor);
    }

    // Goes through one processor only, so its filters hold history that the other one lacks.
    auto loud = noise (2, 512, 0.9f, 11);
    process (used, loud);
    ProcessorHarness::setPlain (*used.getParameterSet().main.outputGain, -12.0f);
    ProcessorHarness::setPlain (*fresh.getParameterSet().main.outputGain, -12.0f);
    Inspector::updateParameters (used);
    Inspector::updateParameters (fresh);
    // Guards the test itself: without a ramp in progress, the later check that reset ended it
    // would prove nothing.
    ASSERT_TRUE (Inspector::chain (used).get<EffectChainStage::outputGain>().isSmoothing());

    used.reset();
    fresh.reset();

    auto& chain = Inspector::chain (used);
    EXPECT_TRUE (chain.isBypassed<EffectChainStage::bias>());
    EXPECT_FALSE (chain.get<EffectChainStage::driveGain>().isSmoothing());
    EXPECT_FALSE (chain.get<EffectChainStage::outputGain>().isSmoothing());
    EXPECT_FALSE (chain.get<EffectChainStage::multiBand>().lowGain.isSmoothing());
    EXPECT_FALSE (chain.get<EffectChainStage::distortion>().inGain.isSmoothing());
    EXPECT_FALSE (Inspector::uiInputGain (used).isSmoothing());

    // Any filter state or gain position that survived the reset in the used processor would make
    // these outputs differ.
    auto a = noise (2, 512, 0.4f, 5);
    auto b = a;
    process (used, a);
    process (fresh, b);
    EXPECT_TRUE (bitIdentical (a, b));
}
