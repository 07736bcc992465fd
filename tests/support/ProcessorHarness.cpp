/*
 * Prepares a processor, moves its parameters, runs the JUCE message queue, and makes, processes
 * and compares audio buffers for the tests. A processor goes through prepare first, and later
 * blocks should stay within the block size given there. processInBlocks writes its result back
 * into the caller's buffer, which can then go straight to allFinite or maxAbsDifference.
 */
#include "support/ProcessorHarness.h"

#include <cmath>

namespace juce
{
    // JUCE's own message-loop step; the public loop functions need modal loops, which the plug-in turns off.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace ProcessorHarness
{
    void prepare (juce::AudioProcessor& processor, double sampleRate, int maximumBlockSize,
                  const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (input);
        layout.outputBuses.add (output);
        processor.setBusesLayout (layout);
        processor.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
        processor.prepareToPlay (sampleRate, maximumBlockSize);
    }

    void setPlain (juce::RangedAudioParameter& parameter, float plainValue)
    {
        // The host-side setter takes a normalised value: on a linear range of 0 to 10, a plain 5
        // goes in as 0.5.
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (plainValue));
    }

    void flushMessages (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

        // Sleeps only when the queue is empty, so waiting messages run back to back. The time is
        // checked between messages, so a slow handler can overrun the end.
        while (juce::Time::getMillisecondCounter() < end)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }

    juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, double sampleRate, float frequency, float amplitude)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);

        // Each sample's phase comes from its index, not from a running sum, so no rounding error
        // builds up, and every channel starts at phase zero.
        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (channel, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate));

        return buffer;
    }

    void processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer, int blockSize)
    {
        juce::MidiBuffer midi;

        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            // A view into the caller's samples, not a copy. The last one may be shorter: 1000
            // samples in blocks of 256 give 256, 256, 256 and 232. blockSize must be above zero or
            // the loop never advances.
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                            juce::jmin (blockSize, buffer.getNumSamples() - start));
            processor.processBlock (block, midi);
        }
    }

    bool allFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (channel, i)))
                    return false;

        return true;
    }

    float maxAbsDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        float largest = 0.0f;

        // Only the channels and samples both buffers have are compared, so a difference in size
        // does not show in the result.
        for (int channel = 0; channel < juce::jmin (a.getNumChannels(), b.getNumChannels()); ++channel)
            for (int i = 0; i < juce::jmin (a.getNumSamples(), b.getNumSamples()); ++i)
                largest = juce::jmax (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

        return largest;
    }
}
