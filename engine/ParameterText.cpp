#include "engine/ParameterText.h"

#include <cmath>

juce::String textFromValueTwoDecimals (float value, int)
{
    return juce::String (value, 2);
}

juce::String textFromValueInteger (float value, int)
{
    return juce::String (std::trunc (value), 0);
}

float valueFromText (const juce::String& text)
{
    return text.getFloatValue();
}

juce::AudioProcessorValueTreeStateParameterAttributes twoDecimalAttributes()
{
    return juce::AudioProcessorValueTreeStateParameterAttributes()
        .withStringFromValueFunction (textFromValueTwoDecimals)
        .withValueFromStringFunction (valueFromText);
}

juce::AudioProcessorValueTreeStateParameterAttributes integerTextAttributes()
{
    return juce::AudioProcessorValueTreeStateParameterAttributes()
        .withStringFromValueFunction (textFromValueInteger)
        .withValueFromStringFunction (valueFromText);
}

juce::AudioProcessorValueTreeStateParameterAttributes decibelAttributes()
{
    return twoDecimalAttributes().withLabel ("dB");
}

juce::AudioProcessorValueTreeStateParameterAttributes hertzAttributes()
{
    return twoDecimalAttributes().withLabel ("Hz");
}

juce::AudioProcessorValueTreeStateParameterAttributes percentAttributes()
{
    return integerTextAttributes().withLabel ("%");
}
