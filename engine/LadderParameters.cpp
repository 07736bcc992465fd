/*
 * Creates the ladder section's five parameters in the given group and keeps their pointers.
 */
#include "engine/LadderParameters.h"

#include "engine/ParameterFactory.h"
#include "engine/ParameterText.h"

using namespace ParameterFactory;

// The modes are not in the order of JUCE's LadderFilterMode, so an index must be mapped, not cast.
// The default cutoff sits at about 0.70 of the skewed range.
LadderParameters::LadderParameters (juce::AudioProcessorParameterGroup& group)
    : ladderEnabled (addSwitch (group, "ladderEnabled", "Ladder", true)),
      ladderMode (addChoice (group, "ladderMode", "Mode", { "LP12", "LP24", "HP12", "HP24", "BP12", "BP24" }, 1)),
      ladderCutoff (addContinuous (group, "ladderCutoff", "Frequency", 10.0f, 22000.0f, 0.25f, 5350.0f, hertzAttributes())),
      ladderResonance (addContinuous (group, "ladderResonance", "Resonance", 0.0f, 100.0f, 1.0f, 0.0f, percentAttributes())),
      ladderDrive (addContinuous (group, "ladderDrive", "Drive", 0.0f, 40.0f, 1.0f, 4.42f, decibelAttributes()))
{
}
