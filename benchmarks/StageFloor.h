#pragma once

#include "engine/ParameterSet.h"

#include <juce_dsp/juce_dsp.h>

// The plug-in's juce::dsp stages with every stage on, called one after another on the same block and
// nothing else: no trims, metering, update flag, chain bookkeeping or global mixer. What the plug-in
// costs beyond this is its own machinery.
class StageFloor
{
public:
    // The values come from the parameters, mapped as the plug-in maps them; the oversampling choice
    // selects the one oversampler this floor holds. The shaper is the default one, std::tanh.
    explicit StageFloor (const ParameterSet& parameters);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void process (juce::dsp::AudioBlock<float> block);

private:
    void applyValues();

    const ParameterSet& parameters;
    juce::dsp::Gain<float> driveGain;
    juce::dsp::Bias<float> bias;
    juce::dsp::LinkwitzRileyFilter<float> lowPass;
    juce::dsp::LinkwitzRileyFilter<float> highPass;
    juce::dsp::Gain<float> lowGain;
    juce::dsp::Gain<float> highGain;
    juce::AudioBuffer<float> highBand;
    juce::dsp::Gain<float> inGain;
    juce::dsp::FirstOrderTPTFilter<float> preHighPass;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    juce::dsp::WaveShaper<float, float (*) (float)> shaper;
    juce::dsp::FirstOrderTPTFilter<float> postLowPass;
    juce::dsp::Gain<float> compGain;
    juce::dsp::DryWetMixer<float> mixer { 10 };
    juce::dsp::LadderFilter<float> ladder;
    juce::dsp::Gain<float> outputGain;
};
