/*
 * Keeps pointers to the two-band parameters, created in declaration order inside the group that
 * owns them.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

struct MultiBandParameters
{
    explicit MultiBandParameters (juce::AudioProcessorParameterGroup& group);

    juce::AudioParameterBool* multiBandEnabled;
    juce::AudioParameterFloat* multiBandFreq;
    juce::AudioParameterFloat* multiBandLowVolume;
    juce::AudioParameterFloat* multiBandHighVolume;
};
