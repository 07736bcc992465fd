/*
 * Gives typed access to the distortion parameters without owning them: the constructor creates
 * them inside the group, and the pointers are valid only while the group keeps them.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

struct DistortionParameters
{
    explicit DistortionParameters (juce::AudioProcessorParameterGroup& group);

    juce::AudioParameterBool* distortionEnabled;
    juce::AudioParameterChoice* distortionType;
    juce::AudioParameterFloat* distortionInGain;
    juce::AudioParameterFloat* distortionLowpass;
    juce::AudioParameterFloat* distortionHighpass;
    juce::AudioParameterFloat* distortionCompGain;
    juce::AudioParameterFloat* distortionMix;
    juce::AudioParameterChoice* distortionOversampler;
};
