/*
 * Gives typed access to the ladder parameters, which the group owns; their declaration order is
 * the order they join it.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

struct LadderParameters
{
    explicit LadderParameters (juce::AudioProcessorParameterGroup& group);

    juce::AudioParameterBool* ladderEnabled;
    juce::AudioParameterChoice* ladderMode;
    juce::AudioParameterFloat* ladderCutoff;
    juce::AudioParameterFloat* ladderResonance;
    juce::AudioParameterFloat* ladderDrive;
};
