/*
 * Feeds the effect non-finite, huge and subnormal samples and gains at high settings, and checks
 * that its output is finite. The recovery tests keep one processor running from the bad blocks
 * into ordinary sine blocks, so the effect has to clear its own state. One test spoils whole input
 * blocks through the processor, another puts NaN straight into two stages of the chain. The last
 * two push loud signals through the full effect and through the distortion stage alone.
 */
#include "engine/DistortionProcessor.h"
#include "engine/TheQuorvelProcessor.h"
#include "support/ProcessorHarness.h"
#include "support/ProcessorInspector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    // The last bad block is filled whole and the ones before it take a single bad sample each.
    // With more than four, the three single positions would start to repeat.
    constexpr int badBlocks = 4;
    constexpr int finiteBlocks = 10;

    // Blocks of finite input after which the output and the level readings must be finite again.
    constexpr int recoveryBlocks = 3;

    enum class Settings { defaults, everyStageAtItsLimits, everyStageOff };

    struct BadInput
    {
        const char* name;
        float value;
        // True demands finite output from the first bad block on; false demands it only once the
        // recovery blocks have passed.
        bool outputStaysFinite;
    };

    // The value 1e-40 is below the smallest normal float, about 1.18e-38, yet above zero, so it is
    // stored as a subnormal.
    const BadInput badInputs[] = {
        { "NaN", std::numeric_limits<float>::quiet_NaN(), false },
        { "+inf", std::numeric_limits<float>::infinity(), false },
        { "-inf", -std::numeric_limits<float>::infinity(), false },
        { "1e30", 1.0e30f, true },
        { "-1e30", -1.0e30f, true },
        { "denormal", 1.0e-40f, true },
        { "largest float", std::numeric_limits<float>::max(), false },
    };

    // The defaults case matches neither branch and changes no parameter. The other two set only
    // what they list and leave the rest as it was.
    void applySettings (TheQuorvelProcessor& processor, Settings settings)
    {
        using ProcessorHarness::setPlain;
        auto& set = processor.getParameterSet();

        if (settings == Settings::everyStageAtItsLimits)
        {
            setPlain (*set.main.inputGain, 40.0f);
            setPlain (*set.main.inputGainUi, 10.0f);
            setPlain (*set.main.mix, 50.0f);
            setPlain (*set.bias.bias, 1.0f);
            setPlain (*set.distortion.distortionType, 1.0f);
            setPlain (*set.distortion.distortionInGain, 40.0f);
            setPlain (*set.distortion.distortionLowpass, 22000.0f);
            setPlain (*set.distortion.distortionHighpass, 20.0f);
            setPlain (*set.distortion.distortionOversampler, 5.0f);
            setPlain (*set.multiBand.multiBandHighVolume, 40.0f);
            setPlain (*set.ladder.ladderMode, 3.0f);
            setPlain (*set.ladder.ladderResonance, 100.0f);
            setPlain (*set.ladder.ladderDrive, 40.0f);
        }
        else if (settings == Settings::everyStageOff)
        {
            for (auto* stageSwitch : { set.bias.biasEnabled, set.distortion.distortionEnabled,
                                       set.multiBand.multiBandEnabled, set.ladder.ladderEnabled })
                setPlain (*stageSwitch, 0.0f);
        }

        // This reset comes before any audio, so it cannot help the processor recover from the bad
        // blocks that follow.
        processor.reset();
    }

    // The bad value in one sample at the start, the middle and the end of a block, then in a whole block.
    void spoil (juce::AudioBuffer<float>& block, int index, float value)
    {
        // Only the last channel gets the single bad samples. In stereo the left channel keeps its
        // clean sine, while in mono the one channel is spoiled.
        const auto lastChannel = block.getNumChannels() - 1;

        if (index == badBlocks - 1)
        {
            for (int channel = 0; channel < block.getNumChannels(); ++channel)
                juce::FloatVectorOperations::fill (block.getWritePointer (channel), value, block.getNumSamples());

            return;
        }

        // For a block of 256 these are samples 0, 128 and 255, taken by blocks 0, 1 and 2.
        const int positions[] = { 0, blockSize / 2, blockSize - 1 };
        block.setSample (lastChannel, positions[index % 3], value);
    }

    // Checks RMS on both sides and the peak for directions 0 and 1; a single NaN or infinity among
    // the six readings fails it.
    bool levelsAreFinite (const TheQuorvelProcessor& processor)
    {
        for (int direction = 0; direction < 2; ++direction)
            if (! std::isfinite (processor.getRmsLevelLeft (direction)) || ! std::isfinite (processor.getRmsLevelRight (direction))
                || ! std::isfinite (processor.getPeakLevel (direction)))
                return false;

        return true;
    }

    // Runs 4 bad blocks and then 10 finite ones through one processor. A failed ASSERT leaves only
    // this function, so the caller's loops still go on to the remaining cases.
    void checkRecoveryFrom (const BadInput& bad, const juce::AudioChannelSet& layout, Settings settings)
    {
        TheQuorvelProcessor processor;
        ProcessorHarness::prepare (processor, sampleRate, blockSize, layout, layout);
        applySettings (processor, settings);

        const auto numChannels = layout.size();
        // One sine spans all 14 blocks, 3584 samples, so its phase runs on across block borders
        // and the recovery is not disturbed by jumps in the input.
        auto input = ProcessorHarness::makeSine (numChannels, (badBlocks + finiteBlocks) * blockSize, sampleRate, 220.0f, 0.5f);
        juce::MidiBuffer midi;

        for (int index = 0; index < badBlocks + finiteBlocks; ++index)
        {
            juce::AudioBuffer<float> block (numChannels, blockSize);

            for (int channel = 0; channel < numChannels; ++channel)
                block.copyFrom (channel, 0, input, channel, index * blockSize, blockSize);

            if (index < badBlocks)
                spoil (block, index, bad.value);

            processor.processBlock (block, midi);

            // Negative while the input is still bad: block 0 gives -4, block 4 gives 0, and block
            // 7 is the first to reach recoveryBlocks.
            const auto finiteBlockIndex = index - badBlocks;

            if (bad.outputStaysFinite || finiteBlockIndex >= recoveryBlocks)
            {
                ASSERT_TRUE (ProcessorHarness::allFinite (block)) << "output of block " << index;
            }

            // The level readings get the recovery time for every bad value, even for those whose
            // output must stay finite throughout.
            if (finiteBlockIndex >= recoveryBlocks)
            {
                ASSERT_TRUE (levelsAreFinite (processor)) << "levels after block " << index;
            }
        }
    }
}

TEST (BadAudio, OutputIsFiniteAgainWithinAFewBlocksOfFiniteInputWithoutAReset)
{
    const std::pair<Settings, const char*> settingsCases[] = {
        { Settings::defaults, "defaults" },
        { Settings::everyStageAtItsLimits, "every stage at its limits" },
        { Settings::everyStageOff, "every stage off" },
    };

    // 3 settings, 2 layouts and 7 values make 42 runs, each with a processor of its own, so no
    // state passes from one run to the next.
    for (const auto& [settings, settingsName] : settingsCases)
        for (const auto& layout : { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() })
            for (const auto& bad : badInputs)
            {
                SCOPED_TRACE (juce::String (bad.name) + ", " + layout.getDescription() + ", " + settingsName);
                checkRecoveryFrom (bad, layout, settings);
            }
}

// However a NaN gets into the memory of the two-band and distortion stages, the next blocks clear it. (The
// ladder filter is off here: JUCE's would take the NaN those stages pass on as a table index.)
TEST (BadAudio, StagesWhoseMemoryWentNonFiniteAreClearedWithoutAReset)
{
    TheQuorvelProcessor processor;
    ProcessorHarness::prepare (processor, sampleRate, blockSize);
    ProcessorHarness::setPlain (*processor.getParameterSet().ladder.ladderEnabled, 0.0f);
    // The last reset of this test, made before the poison goes in; from there on only processing
    // can clear the stages.
    processor.reset();

    auto& chain = TheQuorvelProcessorInspector::chain (processor);
    juce::AudioBuffer<float> poison (2, blockSize);
    juce::dsp::AudioBlock<float> poisonBlock (poison);
    poisonBlock.fill (std::numeric_limits<float>::quiet_NaN());
    chain.get<EffectChainStage::multiBand>().process (juce::dsp::ProcessContextReplacing<float> (poisonBlock));
    // The first stage worked in place and may have replaced the NaNs, so the block is filled again
    // before the second stage gets it.
    poisonBlock.fill (std::numeric_limits<float>::quiet_NaN());
    chain.get<EffectChainStage::distortion>().process (juce::dsp::ProcessContextReplacing<float> (poisonBlock));

    juce::MidiBuffer midi;

    for (int index = 0; index < finiteBlocks; ++index)
    {
        // Each block is a new sine starting from the same phase. Blocks 0 to 2 may still carry
        // NaN; 3 to 9 must be finite.
        auto block = ProcessorHarness::makeSine (2, blockSize, sampleRate, 220.0f, 0.5f);
        processor.processBlock (block, midi);

        if (index >= recoveryBlocks)
        {
            ASSERT_TRUE (ProcessorHarness::allFinite (block)) << "block " << index;
        }
    }
}

TEST (ExtremeSettings, FullScaleInputThroughEveryGainAtItsMaximumStaysFiniteWithBothShapers)
{
    // A new processor for each shaper keeps the filter state and levels of the first run out of
    // the second.
    for (const auto shaper : { 0.0f, 1.0f })
    {
        TheQuorvelProcessor processor;
        ProcessorHarness::prepare (processor, sampleRate, blockSize);
        auto& set = processor.getParameterSet();

        for (auto* gain : { set.main.inputGain, set.distortion.distortionInGain, set.multiBand.multiBandLowVolume,
                            set.multiBand.multiBandHighVolume, set.distortion.distortionCompGain, set.main.outputGain })
            ProcessorHarness::setPlain (*gain, 40.0f);

        ProcessorHarness::setPlain (*set.main.inputGainUi, 10.0f);
        ProcessorHarness::setPlain (*set.distortion.distortionType, shaper);
        processor.reset();

        // 16 blocks are 4096 samples, about eight and a half periods of 100 Hz, so the gains meet
        // many full-scale peaks of both signs.
        auto buffer = ProcessorHarness::makeSine (2, 16 * blockSize, sampleRate, 100.0f, 1.0f);
        ProcessorHarness::processInBlocks (processor, buffer, blockSize);

        EXPECT_TRUE (ProcessorHarness::allFinite (buffer)) << "shaper " << shaper;
    }
}

// JUCE's approximation alone turns inputs beyond about 1.5e6 into NaN; with its clip it must give full scale.
TEST (ExtremeSettings, ApproximatedTanhStaysBoundedForEveryLargeInput)
{
    // The first amplitude stays below the 1.5e6 at which the approximation breaks down; the other
    // three go beyond it.
    for (const auto amplitude : { 1.0e4f, 2.0e6f, 1.0e12f, 1.0e30f })
    {
        DistortionProcessor distortion;
        distortion.waveShaperIndex = 1;
        distortion.prepare ({ sampleRate, (juce::uint32) blockSize, 1 });
        distortion.inGain.setGainDecibels (0.0f);
        distortion.compGain.setGainDecibels (0.0f);
        distortion.preHighPass.setCutoffFrequency (20.0f);
        distortion.postLowPass.setCutoffFrequency (20000.0f);
        // Fully wet, so the large dry input is not mixed into the output that is measured below.
        distortion.mixer.setWetMixProportion (1.0f);
        distortion.reset();

        auto buffer = ProcessorHarness::makeSine (1, blockSize, sampleRate, 1000.0f, amplitude);

        // The stage is not reset between repeats, so whatever its filters remember from one loud
        // block is carried into the next.
        for (int repeat = 0; repeat < 8; ++repeat)
        {
            juce::dsp::AudioBlock<float> block (buffer);
            distortion.process (juce::dsp::ProcessContextReplacing<float> (block));

            // Finiteness is asserted before the magnitude, because a NaN can slip through the
            // comparisons that find a minimum and maximum.
            ASSERT_TRUE (ProcessorHarness::allFinite (buffer)) << amplitude;
            EXPECT_LT (buffer.getMagnitude (0, 0, blockSize), 1.5f) << amplitude;
            // Processing overwrote the buffer, so the loud sine is made anew; otherwise the next
            // repeat would only get the already limited output.
            buffer = ProcessorHarness::makeSine (1, blockSize, sampleRate, 1000.0f, amplitude);
        }
    }
}
