/*
 * Creates the main section's switch, gains and mix in the given group. Input and output each have
 * two gains: a wide one of 40 dB either way, starting at 20 and -4 dB, and a narrow one of 10 dB
 * either way, starting at 0.
 */
#include "engine/MainParameters.h"

#include "engine/ParameterFactory.h"
#include "engine/ParameterText.h"

using namespace ParameterFactory;

MainParameters::MainParameters (juce::AudioProcessorParameterGroup& group)
    : pluginEnabled (addSwitch (group, "pluginEnabled", "Enabled", true)),
      inputGain (addContinuous (group, "inputGain", "Input Hidden", -40.0f, 40.0f, 1.0f, 20.0f, decibelAttributes())),
      outputGain (addContinuous (group, "outputGain", "Output Hidden", -40.0f, 40.0f, 1.0f, -4.0f, decibelAttributes())),
      inputGainUi (addContinuous (group, "inputGainUi", "Input", -10.0f, 10.0f, 1.0f, 0.0f, decibelAttributes())),
      outputGainUi (addContinuous (group, "outputGainUi", "Output", -10.0f, 10.0f, 1.0f, 0.0f, decibelAttributes())),
      mix (addContinuous (group, "mix", "Mix", 0.0f, 100.0f, 1.0f, 100.0f, percentAttributes()))
{
}
