/*
 * Declares the distortion stage, whose filters, gains and two selecting indexes are public and set
 * from outside. Call prepare before process, since it sizes the buffers for the largest block.
 */
#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

float stdTanh (float x);
float hardClip (float x);

// Drive, pre high-pass, oversampled waveshaper, post low-pass, make-up gain and an inner dry/wet blend.
struct DistortionProcessor
{
    using Oversampler = juce::dsp::Oversampling<float>;
    using Shaper = juce::dsp::WaveShaper<float, float (*) (float)>;

    DistortionProcessor();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void process (const juce::dsp::ProcessContextReplacing<float>& context);

    // Indexed by oversamplerIndex without a check, so that must stay within 0 to 5. The second
    // number counts doublings, so 3 means 8x; the last three entries have whole-sample latency.
    std::array<Oversampler, 6> oversamplers {{
        { 2, 1, Oversampler::filterHalfBandPolyphaseIIR, true, false },
        { 2, 2, Oversampler::filterHalfBandPolyphaseIIR, true, false },
        { 2, 3, Oversampler::filterHalfBandPolyphaseIIR, true, false },
        { 2, 1, Oversampler::filterHalfBandPolyphaseIIR, true, true },
        { 2, 2, Oversampler::filterHalfBandPolyphaseIIR, true, true },
        { 2, 3, Oversampler::filterHalfBandPolyphaseIIR, true, true },
    }};
    juce::dsp::FirstOrderTPTFilter<float> postLowPass;
    juce::dsp::FirstOrderTPTFilter<float> preHighPass;
    juce::dsp::Gain<float> inGain;
    juce::dsp::Gain<float> compGain;
    // The dry signal can be delayed by up to 10 samples to line up with the wet one.
    juce::dsp::DryWetMixer<float> mixer { 10 };
    std::array<Shaper, 3> waveShapers {{ { stdTanh }, { juce::dsp::FastMathApproximations::tanh<float> }, { hardClip } }};
    int oversamplerIndex = 0;
    // Values other than 0 and 1 skip the shaper and its output scaling; entry 2 is the clip that
    // follows the approximation.
    int waveShaperIndex = 0;
};
