#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads the freshly built TheQuorvel.vst3 through JUCE's VST3 hosting, as a DAW does.
namespace PluginHost
{
    juce::File bundle();
    juce::PluginDescription describe();
    std::unique_ptr<juce::AudioPluginInstance> load();

    // Sets the layout, then prepares, as a host activating the plug-in.
    void activate (juce::AudioPluginInstance& plugin, double sampleRate, int blockSize,
                   const juce::AudioChannelSet& layout = juce::AudioChannelSet::stereo());
    void activate (juce::AudioPluginInstance& plugin, double sampleRate, int blockSize,
                   const juce::AudioChannelSet& input, const juce::AudioChannelSet& output);

    // The host identifier JUCE's VST3 client derives from a parameter's identifier text.
    juce::String hostIdOf (const char* identifier);

    juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& hostId);
}
