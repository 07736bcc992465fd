/*
 * Creates the distortion section's eight parameters in the given group and keeps the pointers that
 * the factory returns.
 */
#include "engine/DistortionParameters.h"

#include "engine/ParameterFactory.h"
#include "engine/ParameterText.h"

using namespace ParameterFactory;

// The skew of 0.25 gives low frequencies more travel: halfway is 0.5 to the power 4, or 0.0625, of
// the 21980 Hz span plus 20, about 1394 Hz. The oversampling names follow the order of
// DistortionProcessor's oversamplers, so the default index 1 is 4X.
DistortionParameters::DistortionParameters (juce::AudioProcessorParameterGroup& group)
    : distortionEnabled (addSwitch (group, "distortionEnabled", "Distortion", true)),
      distortionType (addChoice (group, "distortionType", "Waveshaper", { "std::tanh", "Approx. tanh" }, 0)),
      distortionInGain (addContinuous (group, "distortionInGain", "Gain", -40.0f, 40.0f, 1.0f, 12.0f, decibelAttributes())),
      distortionLowpass (addContinuous (group, "distortionLowpass", "Post Low-pass", 20.0f, 22000.0f, 0.25f, 6295.0f, hertzAttributes())),
      distortionHighpass (addContinuous (group, "distortionHighpass", "Pre High-pass", 20.0f, 22000.0f, 0.25f, 54.0f, hertzAttributes())),
      distortionCompGain (addContinuous (group, "distortionCompGain", "Compensate", -40.0f, 40.0f, 1.0f, -4.0f, decibelAttributes())),
      distortionMix (addContinuous (group, "distortionMix", "Mix", 0.0f, 100.0f, 1.0f, 60.0f, percentAttributes())),
      distortionOversampler (addChoice (group, "distortionOversampler", "Oversampling",
                                        { "2X", "4X", "8X", "2X compensated", "4X compensated", "8X compensated" }, 1))
{
}
