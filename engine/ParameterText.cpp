#include "engine/ParameterText.h"

#include <cmath>
#include <limits>

juce::String textFromValueTwoDecimals (float value, int)
{
    return juce::String (value, 2);
}

juce::String textFromValueInteger (float value, int)
{
    // A whole number set through a normalised value can land a float step or two below itself (53 as
    // 52.999996); truncating that would show one less. Only values that close are taken as the whole number.
    const auto nearest = std::round (value);
    const auto floatRounding = 4.0f * std::numeric_limits<float>::epsilon() * std::abs (nearest);

    return juce::String (std::abs (value - nearest) <= floatRounding ? nearest : std::trunc (value), 0);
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
