/*
 * Creates the two-band section's switch, crossover frequency and band levels in the given group.
 * With the skew of 0.25 the default 248 Hz sits at about 0.32 of the range, not near its bottom.
 */
#include "engine/MultiBandParameters.h"

#include "engine/ParameterFactory.h"
#include "engine/ParameterText.h"

using namespace ParameterFactory;

MultiBandParameters::MultiBandParameters (juce::AudioProcessorParameterGroup& group)
    : multiBandEnabled (addSwitch (group, "multiBandEnabled", "Multi-band", true)),
      multiBandFreq (addContinuous (group, "multiBandFreq", "Sep. Freq.", 20.0f, 22000.0f, 0.25f, 248.0f, hertzAttributes())),
      multiBandLowVolume (addContinuous (group, "multiBandLowVolume", "Low volume", -40.0f, 40.0f, 1.0f, -25.0f, decibelAttributes())),
      multiBandHighVolume (addContinuous (group, "multiBandHighVolume", "High volume", -40.0f, 40.0f, 1.0f, 2.0f, decibelAttributes()))
{
}
