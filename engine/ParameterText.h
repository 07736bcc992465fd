/*
 * Pairs the value-to-text and text-to-value functions into attribute sets, so that one call gives
 * a parameter its display format and unit label.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Value/text conversions and attribute families shared by the continuous parameters.
juce::String textFromValueTwoDecimals (float value, int maximumLength);
// Drops the fraction, so 54.7 shows as 54; the length argument is ignored.
juce::String textFromValueInteger (float value, int maximumLength);
float valueFromText (const juce::String& text);

juce::AudioProcessorValueTreeStateParameterAttributes twoDecimalAttributes();
juce::AudioProcessorValueTreeStateParameterAttributes integerTextAttributes();
juce::AudioProcessorValueTreeStateParameterAttributes decibelAttributes();
juce::AudioProcessorValueTreeStateParameterAttributes hertzAttributes();
juce::AudioProcessorValueTreeStateParameterAttributes percentAttributes();
