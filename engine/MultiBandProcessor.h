#pragma once

#include <juce_dsp/juce_dsp.h>

// Splits the signal at one crossover, gives each band its own level and sums them again.
class MultiBandProcessor
{
public:
    MultiBandProcessor();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void process (const juce::dsp::ProcessContextReplacing<float>& context);

    juce::dsp::LinkwitzRileyFilter<float> lowPass;
    juce::dsp::LinkwitzRileyFilter<float> highPass;
    juce::dsp::Gain<float> lowGain;
    juce::dsp::Gain<float> highGain;

private:
    juce::AudioBuffer<float> bandBuffer;
};
