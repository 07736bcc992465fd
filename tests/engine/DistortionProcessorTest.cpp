/*
 * Runs the distortion stage alone and compares it with references: a delay line for the dry path,
 * the expected shaping functions, or a second stage with another history or channel count. setUp
 * brings a stage to a settled state, and runInBlocks then processes a buffer in place, in blocks
 * no longer than the stage was prepared for. Results are compared bit for bit where both sides do
 * the same arithmetic, and within tolerances where filters and resampling alter the signal.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace EngineTestSupport;

namespace
{
    constexpr int blockSize = 512;

    // The tests fill this by position, so the order of the fields matters: { index, 0, 12.0f, 0.0f
    // } means that oversampler, shaper 0, 12 dB of input gain and a fully dry mix. The default
    // cutoffs sit at the edges of the audible range, where they change a mid-frequency signal
    // little.
    struct StageSettings
    {
        int oversampler = 1;
        int shaper = 0;
        float inGainDb = 0.0f;
        float mixPercent = 100.0f;
        float lowpassHz = 20000.0f;
        float highpassHz = 20.0f;
        double sampleRate = 48000.0;
        int numChannels = 2;
    };

    // Sets the stage up as the parameter application and a preparation would, ramps settled.
    void setUp (DistortionProcessor& stage, const StageSettings& settings)
    {
        stage.oversamplerIndex = settings.oversampler;
        stage.waveShaperIndex = settings.shaper;
        stage.prepare ({ settings.sampleRate, (juce::uint32) blockSize, (juce::uint32) settings.numChannels });
        stage.inGain.setGainDecibels (settings.inGainDb);
        stage.compGain.setGainDecibels (0.0f);
        stage.mixer.setWetMixProportion (settings.mixPercent / 100.0f);
        stage.postLowPass.setCutoffFrequency (settings.lowpassHz);
        stage.preHighPass.setCutoffFrequency (settings.highpassHz);
        // Must come last: the gains and the mix were given new targets after prepare, and the
        // reset makes them jump there. Without it each run would begin with a ramp.
        stage.reset();
    }

    void runInBlocks (DistortionProcessor& stage, juce::AudioBuffer<float>& buffer, bool bypassed = false)
    {
        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            // The block refers to the buffer's own samples, so the output replaces the input. The
            // last block may be shorter: 700 samples run as 512 and 188.
            auto block = juce::dsp::AudioBlock<float> (buffer).getSubBlock ((size_t) start,
                                                                            (size_t) juce::jmin (blockSize, buffer.getNumSamples() - start));
            juce::dsp::ProcessContextReplacing<float> context (block);
            context.isBypassed = bypassed;
            stage.process (context);
        }
    }

    // Measures channel 0 only. firstSample skips the start-up of the filters and must lie below
    // the buffer's length, or the division has no samples to count.
    double rms (const juce::AudioBuffer<float>& buffer, int firstSample)
    {
        double sum = 0.0;

        for (int i = firstSample; i < buffer.getNumSamples(); ++i)
            sum += juce::square ((double) buffer.getSample (0, i));

        return std::sqrt (sum / (buffer.getNumSamples() - firstSample));
    }
}

TEST (DistortionProcessor, MixZeroGivesTheInputDelayedByTheOversamplerLatency)
{
    for (int index = 0; index < 6; ++index)
    {
        SCOPED_TRACE (index);
        DistortionProcessor stage;
        // The 12 dB of gain and the shaper act on the wet signal, so at zero mix they must leave
        // no trace.
        setUp (stage, { index, 0, 12.0f, 0.0f });

        const auto latency = stage.oversamplers[(size_t) index].getLatencyInSamples();
        ASSERT_GT (latency, 0.0f);
        ASSERT_LE (latency, 10.0f);

        // Indices 3 to 5 must report whole-sample latencies; the first three may be fractional.
        if (index >= 3)
        {
            EXPECT_EQ (latency, std::floor (latency));
        }

        const auto input = noise (2, 4 * blockSize, 0.8f, index + 1);
        auto output = input;
        runInBlocks (stage, output);

        // JUCE's mixer delays its dry copy through a fractional (Thiran) delay line of up to 10 samples.
        juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Thiran> reference (10);
        reference.prepare ({ 48000.0, (juce::uint32) input.getNumSamples(), 2 });
        reference.setDelay (latency);
        auto expected = input;
        juce::dsp::AudioBlock<float> expectedBlock (expected);
        reference.process (juce::dsp::ProcessContextReplacing<float> (expectedBlock));

        EXPECT_TRUE (bitIdentical (output, expected));

        // A whole latency is a plain shift and can be checked without the delay line. With a
        // latency of 4, outputs 0 to 3 would be zero and output 4 would equal input 0.
        if (index < 3)
            continue;

        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (1, i), i < (int) latency ? 0.0f : input.getSample (1, i - (int) latency)) << "sample " << i;
    }
}

TEST (DistortionProcessor, OversamplingChoicesHaveTheirFactorsAndLatencyModes)
{
    DistortionProcessor stage;
    stage.prepare ({ 48000.0, (juce::uint32) blockSize, 2 });
    const size_t factors[] = { 2, 4, 8, 2, 4, 8 };

    for (size_t index = 0; index < 6; ++index)
    {
        SCOPED_TRACE (index);
        EXPECT_EQ (stage.oversamplers[index].getOversamplingFactor(), factors[index]);
        EXPECT_EQ (stage.oversamplers[index].numChannels, 2u);
    }

    // Indices 0 and 3, 1 and 4, 2 and 5 share a factor, so each comparison shows only the effect
    // of the latency mode.
    for (size_t index = 0; index < 3; ++index)
        EXPECT_GE (stage.oversamplers[index + 3].getLatencyInSamples(), stage.oversamplers[index].getLatencyInSamples());

    // Shows that the first group is really left fractional, at least at factor 8.
    EXPECT_NE (stage.oversamplers[2].getLatencyInSamples(), std::floor (stage.oversamplers[2].getLatencyInSamples()));
}

TEST (DistortionProcessor, ShapingFunctionsAreTanhApproximatedTanhAndClip)
{
    DistortionProcessor stage;
    // Calls the stored function directly. No prepare is needed, since no audio runs through the
    // stage.
    const auto shape = [&] (size_t index, float x) { return stage.waveShapers[index].functionToUse (x); };

    for (const float x : { -1000.0f, -10.0f, -1.0f, -0.25f, 0.0f, 0.3f, 2.0f, 10.0f, 1.0e6f })
    {
        SCOPED_TRACE (x);
        EXPECT_EQ (shape (0, x), std::tanh (x));
        EXPECT_EQ (shape (1, x), juce::dsp::FastMathApproximations::tanh (x));
        EXPECT_EQ (shape (2, x), juce::jlimit (-1.0f, 1.0f, x));
        EXPECT_LE (std::abs (0.7f * shape (0, x)), 0.7f);
    }

    // A sample of 10 comes out of the approximation above 1, of the clip at exactly 1 and of the scaling at 0.7.
    EXPECT_GT (shape (1, 10.0f), 1.0f);
    EXPECT_EQ (shape (2, shape (1, 10.0f)) * 0.7f, 0.7f);
    EXPECT_EQ (shape (2, shape (1, -10.0f)) * 0.7f, -0.7f);

    // Comparisons with NaN are false, so neither limit applies and the clip returns it unchanged.
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (std::isnan (shape (2, nan)));
    EXPECT_TRUE (std::isnan (shape (2, shape (1, nan))));
}

TEST (DistortionProcessor, DrivenShapersSettleAtSevenTenths)
{
    struct Case { int shaper; float inGainDb; float amplitude; };

    // A heavily driven 50 Hz sine saturates the shaper for most of each half period: the scaled plateau shows.
    for (const auto& c : { Case { 0, 40.0f, 1.0f }, Case { 1, 40.0f, 1.0f }, Case { 1, 20.0f, 1.0f } })
    {
        SCOPED_TRACE (juce::String (c.shaper) + " at " + juce::String (c.inGainDb) + " dB");
        DistortionProcessor stage;
        setUp (stage, { 2, c.shaper, c.inGainDb, 100.0f });

        // Comes to 6144 samples, enough for the last one read below, 5 * 960 + 240 + 480 = 5520.
        auto buffer = ProcessorHarness::makeSine (2, 48 * blockSize / 8 * 2, 48000.0, 50.0f, c.amplitude);
        runInBlocks (stage, buffer);

        float largestPlateau = 0.0f;

        for (int period = 1; period < 6; ++period)
        {
            // A 50 Hz period lasts 960 samples at 48 kHz, with its crest after 240 and its trough
            // 480 later. The plateau is wide enough to absorb the stage's latency, and period 0 is
            // left out as start-up.
            const auto crest = period * 960 + 240;
            largestPlateau = juce::jmax (largestPlateau, std::abs (buffer.getSample (0, crest)), std::abs (buffer.getSample (0, crest + 480)));
            EXPECT_NEAR (buffer.getSample (0, crest), 0.7f, 2e-3f);
            EXPECT_NEAR (buffer.getSample (0, crest + 480), -0.7f, 2e-3f);
        }

        EXPECT_LE (largestPlateau, 0.7f + 2e-3f);
    }
}

TEST (DistortionProcessor, ShaperIndexTwoOrMoreOnlyResamples)
{
    // Index 2 has a clip function in waveShapers, yet choosing it as the shaper adds no shaping; 3
    // and -1 behave alike.
    for (const int shaper : { 2, 3, -1 })
    {
        SCOPED_TRACE (shaper);
        DistortionProcessor stage;
        setUp (stage, { 1, shaper, 0.0f, 100.0f, 20000.0f, 20.0f, 96000.0 });

        const auto input = ProcessorHarness::makeSine (2, 8 * blockSize, 96000.0, 1000.0f, 0.9f);
        auto output = input;
        runInBlocks (stage, output);

        // The factor of 0.7 must be absent too, as it would bring this ratio down to about 0.7.
        // The first two blocks are skipped to let the filters settle.
        EXPECT_NEAR (rms (output, 2 * blockSize) / rms (input, 2 * blockSize), 1.0, 0.01);
        EXPECT_GT (output.getMagnitude (0, 2 * blockSize, 6 * blockSize), 0.85f);
    }
}

TEST (DistortionProcessor, BypassedStagePassesTheInputAndHoldsItsState)
{
    DistortionProcessor bypassedFirst, reference;

    for (auto* stage : { &bypassedFirst, &reference })
    {
        setUp (*stage, { 4, 0, 12.0f, 60.0f, 6295.0f, 54.0f });
        // Given after the reset in setUp, so a gain ramp is waiting to run. It would reveal a
        // bypassed stage that moves its state on.
        stage->inGain.setGainDecibels (-6.0f);
    }

    auto ignored = noise (2, 4 * blockSize, 0.9f, 3);
    const auto copy = ignored;
    runInBlocks (bypassedFirst, ignored, true);
    EXPECT_TRUE (bitIdentical (ignored, copy));
    EXPECT_TRUE (bypassedFirst.inGain.isSmoothing());

    auto a = noise (2, 2 * blockSize, 0.5f, 4);
    auto b = a;
    runInBlocks (bypassedFirst, a);
    runInBlocks (reference, b);
    // The reference never received the ignored noise, so equal bits mean the bypassed blocks moved
    // neither the ramp nor the filters.
    EXPECT_TRUE (bitIdentical (a, b));
}

TEST (DistortionProcessor, MonoBlockGivesTheFirstChannelOfAStereoRun)
{
    DistortionProcessor mono, stereo;
    setUp (mono, { 5, 1, 12.0f, 60.0f, 6295.0f, 54.0f, 48000.0, 1 });
    setUp (stereo, { 5, 1, 12.0f, 60.0f, 6295.0f, 54.0f, 48000.0, 2 });

    auto stereoBuffer = noise (2, 4 * blockSize, 0.6f);
    juce::AudioBuffer<float> monoBuffer (1, 4 * blockSize);
    // Taken before either run, because processing overwrites the stereo buffer.
    monoBuffer.copyFrom (0, 0, stereoBuffer, 0, 0, 4 * blockSize);

    runInBlocks (mono, monoBuffer);
    runInBlocks (stereo, stereoBuffer);
    // Compares raw bits, so even 0 and -0 would count as different.
    EXPECT_EQ (std::memcmp (monoBuffer.getReadPointer (0), stereoBuffer.getReadPointer (0), sizeof (float) * 4 * blockSize), 0);
}
