/*
 * Holds non-owning pointers to two parameters; the group owns them.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

struct BiasParameters
{
    explicit BiasParameters (juce::AudioProcessorParameterGroup& group);

    juce::AudioParameterBool* biasEnabled;
    juce::AudioParameterFloat* bias;
};
