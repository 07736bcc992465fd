/*
 * Gives tests direct access to a processor's inner stages and update step. Most accessors return
 * references to the live members, so a change made through them alters the processor itself, and
 * they must not outlive it; needsUpdate returns a copy of the moment's value.
 */
#pragma once

#include "engine/TheQuorvelProcessor.h"

// Reaches the engine's private stages, so tests can check where each value landed.
struct TheQuorvelProcessorInspector
{
    static EffectChain& chain (TheQuorvelProcessor& p)                 { return p.chain; }
    static juce::dsp::Gain<float>& uiInputGain (TheQuorvelProcessor& p)  { return p.uiInputGain; }
    static juce::dsp::Gain<float>& uiOutputGain (TheQuorvelProcessor& p) { return p.uiOutputGain; }
    static juce::dsp::DryWetMixer<float>& dryWetMixer (TheQuorvelProcessor& p) { return p.dryWetMixer; }
    static juce::AudioProcessorValueTreeState& tree (TheQuorvelProcessor& p) { return p.apvts; }
    static bool needsUpdate (const TheQuorvelProcessor& p)              { return p.needsUpdate; }
    static void updateParameters (TheQuorvelProcessor& p)               { p.updateParameters(); }
};
