/*
 * Gives typed access to the main parameters. The constructor creates them in the group, which must
 * outlive these pointers.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

struct MainParameters
{
    explicit MainParameters (juce::AudioProcessorParameterGroup& group);

    juce::AudioParameterBool* pluginEnabled;
    juce::AudioParameterFloat* inputGain;
    juce::AudioParameterFloat* outputGain;
    juce::AudioParameterFloat* inputGainUi;
    juce::AudioParameterFloat* outputGainUi;
    juce::AudioParameterFloat* mix;
};
