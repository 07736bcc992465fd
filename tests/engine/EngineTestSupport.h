/*
 * Gives the engine tests common ways to prepare a processor, push pending parameters through,
 * generate repeatable signals and compare buffers. A typical test prepares, fills a buffer, keeps
 * a copy, calls process, which overwrites the buffer, and then compares the two. The functions are
 * inline so that several test sources can include them.
 */
#pragma once

#include "engine/TheQuorvelProcessor.h"
#include "support/ProcessorHarness.h"
#include "support/ProcessorInspector.h"

// Small helpers shared by the engine's class-level tests.
namespace EngineTestSupport
{
    using Inspector = TheQuorvelProcessorInspector;

    // Prepares twice: the second preparation finds every gain at its target, so no fade-in follows.
    inline void prepareWithoutFade (TheQuorvelProcessor& processor, double sampleRate, int maximumBlockSize,
                                    const juce::AudioChannelSet& input = juce::AudioChannelSet::stereo(),
                                    const juce::AudioChannelSet& output = juce::AudioChannelSet::stereo())
    {
        ProcessorHarness::prepare (processor, sampleRate, maximumBlockSize, input, output);
        processor.prepareToPlay (sampleRate, maximumBlockSize);
    }

    // Writes pending parameter values into the tree, as the tree's timer does, which raises the update flag.
    inline void flushToTree (TheQuorvelProcessor& processor)
    {
        // The returned state is dropped; the call is made for its side effect of flushing.
        Inspector::tree (processor).copyState();
    }

    inline juce::AudioBuffer<float> constantBuffer (int numChannels, int numSamples, float value)
    {
        // A sized AudioBuffer starts with undefined contents, so each channel has to be filled.
        juce::AudioBuffer<float> buffer (numChannels, numSamples);

        for (int channel = 0; channel < numChannels; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), value, numSamples);

        return buffer;
    }

    // The same seed gives the same samples, which lets two processors be fed alike. One generator
    // serves the channels in turn, so they differ from each other. A draw of 0.75 at amplitude 0.8
    // becomes 0.8 * (1.5 - 1) = 0.4.
    inline juce::AudioBuffer<float> noise (int numChannels, int numSamples, float amplitude, int seed = 1)
    {
        juce::Random random (seed);
        juce::AudioBuffer<float> buffer (numChannels, numSamples);

        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (channel, i, amplitude * (2.0f * random.nextFloat() - 1.0f));

        return buffer;
    }

    inline void process (TheQuorvelProcessor& processor, juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    // getValue is normalised to 0..1; this converts it to the parameter's own unit, such as
    // decibels.
    inline float plainValue (const juce::RangedAudioParameter& parameter)
    {
        return parameter.convertFrom0to1 (parameter.getValue());
    }

    // Compares bytes, not numbers: NaNs with equal bits match, while 0.0 and -0.0 differ. Buffers
    // of different shape are rejected before any sample is read.
    inline bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;

        for (int channel = 0; channel < a.getNumChannels(); ++channel)
            if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), sizeof (float) * (size_t) a.getNumSamples()) != 0)
                return false;

        return true;
    }
}
