#pragma once

#include "engine/BiasParameters.h"
#include "engine/DistortionParameters.h"
#include "engine/LadderParameters.h"
#include "engine/MainParameters.h"
#include "engine/MultiBandParameters.h"

// Typed, non-owning pointers to all 25 parameters, grouped as the host sees them.
struct ParameterSet
{
    explicit ParameterSet (juce::AudioProcessorValueTreeState::ParameterLayout& layout);

    MainParameters main;
    BiasParameters bias;
    DistortionParameters distortion;
    MultiBandParameters multiBand;
    LadderParameters ladder;
};
