#pragma once

#include <juce_dsp/juce_dsp.h>

// Keeps samples that are not finite numbers, or absurdly large, from settling in the wet path's stages.
namespace SampleGuard
{
    // Far beyond any real signal, yet low enough that no gain of the chain can overflow it into infinity
    // (and NaN after it, which JUCE's ladder filter would turn into a table index).
    constexpr float wetInputLimit = 1.0e30f;

    bool holdsNonFiniteSample (const juce::dsp::AudioBlock<float>& block);

    // The wet path takes silence for a NaN or infinity and the limit for anything larger; the dry path keeps
    // the input as it came.
    void limitWetInput (juce::dsp::AudioBlock<float>& block);
}
