/*
 * Changes the mix on a prepared processor and checks that the update flag rises at once and that
 * the sound follows, with no message loop run in between. A mix of zero is used because its result
 * is known exactly: the output has to equal the input. The second test repeats this for mono and
 * stereo layouts.
 */
#include "engine/TheQuorvelProcessor.h"
#include "support/ProcessorHarness.h"
#include "support/ProcessorInspector.h"

#include <gtest/gtest.h>

// Offline renders run faster than the parameter tree's message-thread timer, so a host change must
// reach the sound without the message loop running in between.
namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    juce::AudioBuffer<float> copyOf (const juce::AudioBuffer<float>& buffer)
    {
        juce::AudioBuffer<float> copy;
        copy.makeCopyOf (buffer);
        return copy;
    }
}

TEST (HostParameterChange, RaisesTheUpdateFlagAtOnce)
{
    TheQuorvelProcessor processor;
    ProcessorHarness::prepare (processor, sampleRate, blockSize, juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono());
    // The flag must be down after preparation, or the check after the change would pass by itself.
    ASSERT_FALSE (TheQuorvelProcessorInspector::needsUpdate (processor));

    ProcessorHarness::setPlain (*processor.getParameterSet().main.mix, 0.0f);

    EXPECT_TRUE (TheQuorvelProcessorInspector::needsUpdate (processor));
}

TEST (HostParameterChange, ReachesTheSoundWithoutTheMessageLoop)
{
    for (const auto& layout : { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() })
    {
        SCOPED_TRACE (layout.getDescription().toStdString());
        TheQuorvelProcessor processor;
        ProcessorHarness::prepare (processor, sampleRate, blockSize, layout, layout);

        // A quarter of a second, 12000 samples, is played first so that the change reaches a
        // processor already running at its initial mix.
        auto wet = ProcessorHarness::makeSine (layout.size(), (int) sampleRate / 4, sampleRate, 220.0f, 0.25f);
        ProcessorHarness::processInBlocks (processor, wet, blockSize);

        ProcessorHarness::setPlain (*processor.getParameterSet().main.mix, 0.0f);

        auto input = ProcessorHarness::makeSine (layout.size(), (int) sampleRate / 4, sampleRate, 220.0f, 0.25f);
        auto output = copyOf (input);
        ProcessorHarness::processInBlocks (processor, output, blockSize);

        // After the mixer's 0.05 s ramp the output is the dry input alone.
        const auto settled = (int) sampleRate / 10;
        // settled is 4800 samples, twice the 2400 of the ramp, which leaves 7200 samples to
        // compare. Both tails refer to the memory of input and output instead of copying it, so
        // those buffers must outlive them.
        juce::AudioBuffer<float> inputTail (input.getArrayOfWritePointers(), input.getNumChannels(), settled, input.getNumSamples() - settled);
        juce::AudioBuffer<float> outputTail (output.getArrayOfWritePointers(), output.getNumChannels(), settled, output.getNumSamples() - settled);
        EXPECT_LT (ProcessorHarness::maxAbsDifference (outputTail, inputTail), 1.0e-5f);
    }
}
