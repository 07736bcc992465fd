#pragma once

#include "engine/DistortionProcessor.h"
#include "engine/MultiBandProcessor.h"

// The wet path, by stage index: drive, bias, two bands, distortion, ladder, output gain.
using EffectChain = juce::dsp::ProcessorChain<juce::dsp::Gain<float>,
                                              juce::dsp::Bias<float>,
                                              MultiBandProcessor,
                                              DistortionProcessor,
                                              juce::dsp::LadderFilter<float>,
                                              juce::dsp::Gain<float>>;

namespace EffectChainStage
{
    enum : size_t
    {
        driveGain,
        bias,
        multiBand,
        distortion,
        ladder,
        outputGain
    };
}
