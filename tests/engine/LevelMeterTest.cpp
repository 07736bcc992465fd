/*
 * Pins down the level readings of the processor, an RMS value for left and right and a peak, taken
 * at its input and its output in decibels. A louder block shows at once, while a quieter one makes
 * the reading fall in a straight line over half a second. Each block first moves a running fall on
 * by its own length and then sets its level as the new target, so the block that starts a fall
 * does not lower the reading itself. Expected levels come from the test buffers through the same
 * decibel conversion, which permits exact comparison wherever no fall is under way.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace EngineTestSupport;

namespace
{
    // These are the direction arguments of the level getters.
    constexpr int input = 0;
    constexpr int output = 1;

    // gainToDecibels stops at -100 dB by default, so silence reads as -100 and not as minus
    // infinity.
    float dB (float gain) { return juce::Decibels::gainToDecibels (gain); }

    float rmsDb (const juce::AudioBuffer<float>& buffer, int channel)
    {
        return dB (buffer.getRMSLevel (channel, 0, buffer.getNumSamples()));
    }

    // Reads channel 0 alone, and so does the peak it is compared with: in the six-channel test,
    // channel 1 is scaled twice as high, yet the expected peak is still that of channel 0.
    float peakDb (const juce::AudioBuffer<float>& buffer)
    {
        return dB (buffer.getMagnitude (0, 0, buffer.getNumSamples()));
    }

    // Six values in a fixed order: left, right and peak for the input, then the same for the
    // output. The empty-block test relies on index 0 being the left input level.
    std::vector<float> allLevels (const TheQuorvelProcessor& processor)
    {
        std::vector<float> levels;

        for (const int direction : { input, output })
        {
            levels.push_back (processor.getRmsLevelLeft (direction));
            levels.push_back (processor.getRmsLevelRight (direction));
            levels.push_back (processor.getPeakLevel (direction));
        }

        return levels;
    }

    void processConstant (TheQuorvelProcessor& processor, int numChannels, int numSamples, float value)
    {
        auto buffer = constantBuffer (numChannels, numSamples, value);
        process (processor, buffer);
    }
}

TEST (LevelMeter, ZeroBeforePreparationSilenceAfterAndZeroForOtherDirections)
{
    TheQuorvelProcessor processor;
    // Before preparation the getters give 0.0, which differs from the -100 of a prepared but
    // silent meter.
    EXPECT_EQ (allLevels (processor), std::vector<float> (6, 0.0f));

    ProcessorHarness::prepare (processor, 48000.0, 480);
    EXPECT_EQ (allLevels (processor), std::vector<float> (6, -100.0f));

    processConstant (processor, 2, 480, 0.5f);

    // A signal has been played, so the 0.0 here comes from the direction being out of range. In
    // decibels 0.0 is also full scale, so callers cannot take it as a sign of silence.
    for (const int direction : { -1, 2, 7 })
    {
        EXPECT_EQ (processor.getRmsLevelLeft (direction), 0.0f);
        EXPECT_EQ (processor.getRmsLevelRight (direction), 0.0f);
        EXPECT_EQ (processor.getPeakLevel (direction), 0.0f);
    }
}

TEST (LevelMeter, RiseShowsAtOnceForInputAndOutput)
{
    TheQuorvelProcessor processor;
    prepareWithoutFade (processor, 48000.0, 480);

    auto buffer = constantBuffer (2, 480, 0.5f);
    // Halves the right channel to 0.25, or -12.04 dB, so that swapped channels would be noticed.
    buffer.applyGain (1, 0, 480, 0.5f);
    // Must be taken before process, which overwrites the buffer. The output levels are read from
    // that same buffer afterwards.
    const auto inputLeft = rmsDb (buffer, 0), inputRight = rmsDb (buffer, 1), inputPeak = peakDb (buffer);
    process (processor, buffer);

    EXPECT_EQ (processor.getRmsLevelLeft (input), inputLeft);
    EXPECT_EQ (processor.getRmsLevelRight (input), inputRight);
    EXPECT_EQ (processor.getPeakLevel (input), inputPeak);
    EXPECT_NEAR (inputRight, -12.04f, 0.01f);

    EXPECT_EQ (processor.getRmsLevelLeft (output), rmsDb (buffer, 0));
    EXPECT_EQ (processor.getRmsLevelRight (output), rmsDb (buffer, 1));
    EXPECT_EQ (processor.getPeakLevel (output), peakDb (buffer));
}

TEST (LevelMeter, FallIsLinearOverHalfASecondAndLandsExactly)
{
    struct Case { double sampleRate; int blockSize; };

    // The first ramp is a whole number of blocks, 24000 / 480 = 50. The second is not: 11025
    // samples need 23 blocks of 500, and the last has only 25 samples of the ramp left to cover.
    for (const auto& c : { Case { 48000.0, 480 }, Case { 22050.0, 500 } })
    {
        SCOPED_TRACE (c.sampleRate);
        TheQuorvelProcessor processor;
        prepareWithoutFade (processor, c.sampleRate, c.blockSize);

        processConstant (processor, 2, c.blockSize, 0.5f);
        const auto high = processor.getRmsLevelLeft (input);

        auto quiet = constantBuffer (2, c.blockSize, 0.05f);
        const auto low = rmsDb (quiet, 0);
        processConstant (processor, 2, c.blockSize, 0.05f);
        // This block has set the lower target, but the fall starts with the next one.
        EXPECT_EQ (processor.getRmsLevelLeft (input), high);

        const auto rampLength = (int) std::floor (0.5 * c.sampleRate);
        // Rounds up, so that a partly used last block counts as one.
        const auto blocksToLand = (rampLength + c.blockSize - 1) / c.blockSize;

        for (int block = 1; block < blocksToLand; ++block)
        {
            processConstant (processor, 2, c.blockSize, 0.05f);
            // With levels of about -6.02 and -26.02 dB and a ramp of 24000 samples, each block of
            // 480 lowers the reading by 20 * 480 / 24000 = 0.4 dB.
            const auto expected = high + (low - high) * (float) (block * c.blockSize) / (float) rampLength;
            ASSERT_NEAR (processor.getRmsLevelLeft (input), expected, 2e-3f) << "block " << block;
            ASSERT_NEAR (processor.getPeakLevel (input), expected, 2e-3f) << "block " << block;
        }

        EXPECT_GT (processor.getRmsLevelLeft (input), low);
        processConstant (processor, 2, c.blockSize, 0.05f);
        // Exact equality is intended: the ramp has to end on the target itself, without leftover
        // rounding error, even when it runs out in mid-block.
        EXPECT_EQ (processor.getRmsLevelLeft (input), low);
        EXPECT_EQ (processor.getRmsLevelRight (input), low);
        EXPECT_EQ (processor.getPeakLevel (input), low);
    }
}

TEST (LevelMeter, NewLowerReadingRestartsTheRampFromTheCurrentValue)
{
    constexpr int n = 480;
    // Half a second at 48 kHz, kept as a float so that the divisions below are not done in
    // integers.
    constexpr float rampLength = 24000.0f;
    TheQuorvelProcessor processor;
    prepareWithoutFade (processor, 48000.0, n);

    processConstant (processor, 2, n, 0.5f);
    const auto start = processor.getRmsLevelLeft (input);
    const auto firstTarget = dB (0.05f);
    const auto secondTarget = dB (0.1f);

    processConstant (processor, 2, n, 0.05f);
    // Moves one step along the fall toward 0.05, from about -6.02 to -6.42 dB, and only then takes
    // 0.1 as the new target. The reading therefore still follows the first ramp.
    processConstant (processor, 2, n, 0.1f);
    const auto afterOneStep = start + (firstTarget - start) * n / rampLength;
    EXPECT_NEAR (processor.getRmsLevelLeft (input), afterOneStep, 1e-3f);

    processConstant (processor, 2, n, 0.1f);
    // The new fall starts at the current reading and gets the full half second again: -6.42 plus
    // 0.02 of the way to -20 gives about -6.69 dB.
    const auto restarted = afterOneStep + (secondTarget - afterOneStep) * n / rampLength;
    EXPECT_NEAR (processor.getRmsLevelLeft (input), restarted, 1e-3f);
    // Checks the test's own numbers: continuing on the first slope would give about -6.82 dB, far
    // enough from the restarted value for the tolerance above to tell them apart.
    EXPECT_GT (std::abs (restarted - (afterOneStep + (firstTarget - start) * n / rampLength)), 0.05f);
}

TEST (LevelMeter, LevelsHoldWhileBypassedAndTheRampResumesAfterwards)
{
    TheQuorvelProcessor bypassed, reference;

    // Leaves both processors one step into a fall, so a meter that kept running during bypass
    // would show it.
    for (auto* processor : { &bypassed, &reference })
    {
        prepareWithoutFade (*processor, 48000.0, 480);
        processConstant (*processor, 2, 480, 0.5f);
        processConstant (*processor, 2, 480, 0.05f);
        processConstant (*processor, 2, 480, 0.05f);
    }

    const auto held = allLevels (bypassed);
    bypassed.getParameterSet().main.pluginEnabled->setValueNotifyingHost (0.0f);

    // A louder, a silent and a quieter block: the first would raise the readings at once, and the
    // others would at least let the fall go on.
    for (const float value : { 0.9f, 0.0f, 0.01f })
    {
        auto buffer = constantBuffer (2, 480, value);
        const auto copy = buffer;
        process (bypassed, buffer);
        EXPECT_TRUE (bitIdentical (buffer, copy));
        EXPECT_EQ (allLevels (bypassed), held);
    }

    bypassed.getParameterSet().main.pluginEnabled->setValueNotifyingHost (1.0f);
    processConstant (bypassed, 2, 480, 0.05f);
    processConstant (reference, 2, 480, 0.05f);
    // The reference never saw the bypassed blocks, so equality means that they neither advanced
    // the fall nor changed its target.
    EXPECT_EQ (allLevels (bypassed), allLevels (reference));
}

TEST (LevelMeter, MonoBufferKeepsRightLevelsSilent)
{
    TheQuorvelProcessor processor;
    prepareWithoutFade (processor, 48000.0, 256, juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono());

    auto buffer = constantBuffer (1, 256, 0.25f);
    const auto inputLevel = rmsDb (buffer, 0);
    process (processor, buffer);

    EXPECT_EQ (processor.getRmsLevelLeft (input), inputLevel);
    EXPECT_EQ (processor.getPeakLevel (input), inputLevel);
    EXPECT_EQ (processor.getRmsLevelLeft (output), rmsDb (buffer, 0));
    // The right meter has no channel to measure and stays at the silent level set by preparation;
    // it does not copy the left one.
    EXPECT_EQ (processor.getRmsLevelRight (input), -100.0f);
    EXPECT_EQ (processor.getRmsLevelRight (output), -100.0f);
}

// A host's right output channel may arrive holding anything: with a mono input it is cleared, never passed on,
// and the left output is what it would be with a clean right channel.
TEST (LevelMeter, MonoInStereoOutClearsChannelOneWhateverItHeld)
{
    constexpr int n = 256;
    using Setting = std::function<void (TheQuorvelProcessor&)>;
    std::vector<std::pair<juce::String, Setting>> settings;

    // choice is captured by value because the function runs later, after the loop variable is
    // gone.
    for (int choice = 0; choice < 6; ++choice)
        settings.emplace_back ("oversampling " + juce::String (choice), [choice] (TheQuorvelProcessor& processor)
        {
            auto& oversampler = *processor.getParameterSet().distortion.distortionOversampler;
            // setValueNotifyingHost expects a normalised value, so the index has to be converted
            // first.
            oversampler.setValueNotifyingHost (oversampler.convertTo0to1 ((float) choice));
        });

    settings.emplace_back ("bias off", [] (auto& p) { p.getParameterSet().bias.biasEnabled->setValueNotifyingHost (0.0f); });
    settings.emplace_back ("two-band off", [] (auto& p) { p.getParameterSet().multiBand.multiBandEnabled->setValueNotifyingHost (0.0f); });
    settings.emplace_back ("distortion off", [] (auto& p) { p.getParameterSet().distortion.distortionEnabled->setValueNotifyingHost (0.0f); });
    settings.emplace_back ("ladder off", [] (auto& p) { p.getParameterSet().ladder.ladderEnabled->setValueNotifyingHost (0.0f); });

    // NaN spreads through arithmetic and stays in a filter once it gets there; 1.0e30 is finite
    // but would swamp the signal if even a tiny part leaked in.
    for (const auto dirt : { std::numeric_limits<float>::quiet_NaN(), 1.0e30f })
    {
        for (const auto& [name, apply] : settings)
        {
            SCOPED_TRACE (name + ", channel 1 full of " + juce::String (dirt));
            TheQuorvelProcessor dirty, clean;

            for (auto* processor : { &dirty, &clean })
            {
                // Applied before preparation, so the processor is already prepared with this
                // setting.
                apply (*processor);
                prepareWithoutFade (*processor, 48000.0, n, juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo());
            }

            // Several blocks are run because contamination held in a filter or delay may not
            // appear until a later one.
            for (int block = 0; block < 4; ++block)
            {
                auto dirtyBuffer = noise (2, n, 0.3f, block + 1);
                // Both buffers start with a silent right channel, and only the dirty one is then
                // filled, so channel 1 is their sole difference.
                dirtyBuffer.clear (1, 0, n);
                auto cleanBuffer = dirtyBuffer;
                juce::FloatVectorOperations::fill (dirtyBuffer.getWritePointer (1), dirt, n);
                process (dirty, dirtyBuffer);
                process (clean, cleanBuffer);

                EXPECT_TRUE (bitIdentical (dirtyBuffer, cleanBuffer)) << "block " << block;
                EXPECT_EQ (dirtyBuffer.getMagnitude (1, 0, n), 0.0f);
                EXPECT_EQ (dirty.getRmsLevelRight (input), -100.0f);
                EXPECT_EQ (dirty.getRmsLevelRight (output), -100.0f);
            }
        }
    }
}

TEST (LevelMeter, SixChannelBufferProcessesAndMeasuresTheFirstTwoOnly)
{
    TheQuorvelProcessor processor;
    prepareWithoutFade (processor, 48000.0, 256, juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::stereo());

    auto buffer = noise (6, 256, 0.9f);
    // Different scales for left and right expose a swap. The other four channels stay at 0.9, so
    // including them in a measurement would raise the readings clearly.
    buffer.applyGain (0, 0, 256, 0.1f);
    buffer.applyGain (1, 0, 256, 0.2f);
    const auto copy = buffer;
    const auto left = rmsDb (buffer, 0), right = rmsDb (buffer, 1), peak = peakDb (buffer);
    process (processor, buffer);

    EXPECT_EQ (processor.getRmsLevelLeft (input), left);
    EXPECT_EQ (processor.getRmsLevelRight (input), right);
    EXPECT_EQ (processor.getPeakLevel (input), peak);

    for (int channel = 0; channel < 6; ++channel)
    {
        SCOPED_TRACE (channel);
        const auto untouched = std::memcmp (buffer.getReadPointer (channel), copy.getReadPointer (channel), 256 * sizeof (float)) == 0;
        // Holds both ways: channels 0 and 1 have to be changed by the processing, and channels 2
        // to 5 must keep their bits.
        EXPECT_EQ (untouched, channel >= 2);
    }
}

TEST (LevelMeter, ZeroSampleBlockReadsSilenceWithoutAdvancing)
{
    constexpr int n = 480;
    TheQuorvelProcessor processor;
    prepareWithoutFade (processor, 48000.0, n);

    processConstant (processor, 2, n, 0.5f);
    const auto before = allLevels (processor);

    // With no samples the fall moves by zero steps, so the readings stay where they are.
    juce::AudioBuffer<float> empty (2, 0);
    process (processor, empty);
    EXPECT_EQ (allLevels (processor), before);

    // The empty block set silence as the target, so the next block starts by moving toward it.
    processConstant (processor, 2, n, 0.05f);
    // From -6.02 dB toward -100 dB, one block covers 480 / 24000 = 0.02 of the distance, about
    // 1.88 dB, giving -7.90 dB. The level of this block becomes the target only after that step.
    // The same number serves for the peak, since RMS and peak of a constant signal are equal.
    const auto expected = before[0] + (-100.0f - before[0]) * n / 24000.0f;
    EXPECT_NEAR (processor.getRmsLevelLeft (input), expected, 1e-3f);
    EXPECT_NEAR (processor.getPeakLevel (input), expected, 1e-3f);
}
