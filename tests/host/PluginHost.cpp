/*
 * Finds the built bundle, creates an instance from it and prepares that for processing, with load
 * calling describe and describe calling bundle. Problems are reported as non-fatal test failures,
 * so these functions still return to their caller, and load and parameterNamed then return null
 * for the test to check.
 */
#include "host/PluginHost.h"

#include <gtest/gtest.h>

namespace PluginHost
{
    juce::File bundle()
    {
        // The path is a macro fixed when the tests are compiled.
        return juce::File (QUORVEL_VST3_BUNDLE);
    }

    juce::PluginDescription describe()
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, bundle().getFullPathName());

        if (found.isEmpty())
        {
            ADD_FAILURE() << "no plug-in found in " << bundle().getFullPathName();
            return {};
        }

        // Returned by value because the array deletes its descriptions when this function ends.
        return *found.getFirst();
    }

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::VST3PluginFormat format;
        juce::String error;
        // The rate and block size given here are only a starting point; activate sets the ones a
        // test works with.
        auto plugin = format.createInstanceFromDescription (describe(), 48000.0, 512, error);

        if (plugin == nullptr)
            ADD_FAILURE() << "could not load the plug-in: " << error;

        return plugin;
    }

    void activate (juce::AudioPluginInstance& plugin, double sampleRate, int blockSize, const juce::AudioChannelSet& layout)
    {
        activate (plugin, sampleRate, blockSize, layout, layout);
    }

    void activate (juce::AudioPluginInstance& plugin, double sampleRate, int blockSize,
                   const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
    {
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (input);
        buses.outputBuses.add (output);
        // A refused layout is recorded as a failure, but preparation goes on with whatever layout
        // the plug-in has.
        EXPECT_TRUE (plugin.setBusesLayout (buses));
        plugin.setRateAndBufferSizeDetails (sampleRate, blockSize);
        plugin.prepareToPlay (sampleRate, blockSize);
    }

    juce::String hostIdOf (const char* identifier)
    {
        // The mask clears the sign bit, so the decimal text never has a minus sign: "mix" becomes
        // "108124".
        return juce::String (juce::String (identifier).hashCode() & 0x7fffffff);
    }

    juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& hostId)
    {
        // Only hosted parameters carry an identifier, hence the cast. The pointer returned belongs
        // to the plug-in and must not outlive it.
        for (auto* parameter : plugin.getParameters())
            if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter); hosted != nullptr && hosted->getParameterID() == hostId)
                return parameter;

        ADD_FAILURE() << "no parameter with host id " << hostId;
        return nullptr;
    }
}
