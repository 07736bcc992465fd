#include "engine/DistortionProcessor.h"

#include <cmath>

namespace
{
    constexpr double gainRampSeconds = 0.05;
    constexpr float shaperOutputScale = 0.7f;
    constexpr int approximatedTanh = 1;
    constexpr size_t clipShaper = 2;

    // JUCE's approximated tanh overflows into NaN beyond about 1.5e6, which the drive gains reach from a
    // full-scale input; from 10 on it already exceeds 1, which the clip after it makes 1, so limiting its
    // input to 10 changes nothing else. A NaN stays a NaN.
    constexpr float approximationInputLimit = 10.0f;

    void limitForApproximation (juce::dsp::AudioBlock<float>& block)
    {
        for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        {
            auto* samples = block.getChannelPointer (channel);

            for (size_t i = 0; i < block.getNumSamples(); ++i)
                samples[i] = samples[i] > approximationInputLimit ? approximationInputLimit
                           : (samples[i] < -approximationInputLimit ? -approximationInputLimit : samples[i]);
        }
    }
}

float stdTanh (float x)
{
    // Beyond 10 the single-precision tanh is exactly 1 in magnitude; answering that without the library
    // call saves much of the shaper's cost at high drive.
    if (std::abs (x) > 10.0f)
        return std::copysign (1.0f, x);

    return std::tanh (x);
}

float hardClip (float x)
{
    if (x < -1.0f)
        return -1.0f;

    if (x > 1.0f)
        return 1.0f;

    return x;
}

DistortionProcessor::DistortionProcessor()
{
    inGain.setRampDurationSeconds (gainRampSeconds);
    compGain.setRampDurationSeconds (gainRampSeconds);
    postLowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    preHighPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
}

void DistortionProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto& oversampler : oversamplers)
        oversampler.initProcessing (spec.maximumBlockSize);

    postLowPass.prepare (spec);
    preHighPass.prepare (spec);
    inGain.prepare (spec);
    compGain.prepare (spec);
    mixer.prepare (spec);
}

void DistortionProcessor::reset()
{
    for (auto& oversampler : oversamplers)
        oversampler.reset();

    postLowPass.reset();
    preHighPass.reset();
    inGain.reset();
    compGain.reset();
    mixer.reset();
}

void DistortionProcessor::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto& oversampler = oversamplers[(size_t) oversamplerIndex];

    mixer.setWetLatency (oversampler.getLatencyInSamples());
    mixer.pushDrySamples (context.getInputBlock());

    inGain.process (context);
    preHighPass.process (context);

    auto oversampled = oversampler.processSamplesUp (context.getInputBlock());

    if ((unsigned int) waveShaperIndex < 2)
    {
        if (waveShaperIndex == approximatedTanh)
            limitForApproximation (oversampled);

        juce::dsp::ProcessContextReplacing<float> shaperContext (oversampled);
        waveShapers[(size_t) waveShaperIndex].process (shaperContext);

        if (waveShaperIndex == approximatedTanh)
            waveShapers[clipShaper].process (shaperContext);

        oversampled.multiplyBy (shaperOutputScale);
    }

    auto& output = context.getOutputBlock();
    oversampler.processSamplesDown (output);

    postLowPass.process (context);
    compGain.process (context);
    mixer.mixWetSamples (output);
}
