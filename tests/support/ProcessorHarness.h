#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// Drives a processor the way JUCE's VST3 client does: layout, rate and block size, then prepareToPlay.
namespace ProcessorHarness
{
    void prepare (juce::AudioProcessor& processor, double sampleRate, int maximumBlockSize,
                  const juce::AudioChannelSet& input = juce::AudioChannelSet::stereo(),
                  const juce::AudioChannelSet& output = juce::AudioChannelSet::stereo());

    // Sets a parameter from its plain value, as a host's automation does.
    void setPlain (juce::RangedAudioParameter& parameter, float plainValue);

    // Runs the message loop for a while, so JUCE's parameter tree copies pending values into its value tree.
    void flushMessages (int milliseconds = 150);

    juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, double sampleRate,
                                       float frequency = 440.0f, float amplitude = 0.5f);

    // Processes a buffer in blocks of blockSize samples.
    void processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer, int blockSize);

    bool allFinite (const juce::AudioBuffer<float>& buffer);
    float maxAbsDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);
}
