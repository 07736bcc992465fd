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

    juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& hostId);
}
