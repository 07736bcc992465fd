/*
 * Adds a switch, on by default, and a linear amount from -1 to 1 to the given group.
 */
#include "engine/BiasParameters.h"

#include "engine/ParameterFactory.h"
#include "engine/ParameterText.h"

using namespace ParameterFactory;

BiasParameters::BiasParameters (juce::AudioProcessorParameterGroup& group)
    : biasEnabled (addSwitch (group, "biasEnabled", "Bias", true)),
      bias (addContinuous (group, "bias", "Bias", -1.0f, 1.0f, 1.0f, 0.08f))
{
}
