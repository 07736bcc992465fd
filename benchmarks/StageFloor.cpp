/*
 * Runs the distortion path on one block in place: drive and bias, a two-band split and sum, an
 * oversampled waveshaper inside a dry/wet mix, then the ladder filter and output gain. The
 * constructor fixes the filter types and the oversampler, prepare sizes the buffers and loads the
 * parameter values, and process only handles audio. So prepare must come before the first process,
 * and a value moved later is picked up only by another prepare.
 */
#include "benchmarks/StageFloor.h"

#include "engine/DistortionProcessor.h"

namespace
{
    constexpr double gainRampSeconds = 0.05;
    constexpr float shaperOutputScale = 0.7f;

    std::unique_ptr<juce::dsp::Oversampling<float>> makeOversampler (int choice)
    {
        using Oversampler = juce::dsp::Oversampling<float>;
        // Choices 0 to 2 give one, two or three doubling stages (2x, 4x, 8x), and 3 to 5 repeat
        // them with whole-sample latency: choice 4 gives 4 % 3 + 1 = 2 stages, so 4x.
        const auto stages = (size_t) (choice % 3 + 1);
        return std::make_unique<Oversampler> (2, stages, Oversampler::filterHalfBandPolyphaseIIR, true, choice >= 3);
    }

    juce::dsp::LadderFilterMode ladderMode (int choice)
    {
        using Mode = juce::dsp::LadderFilterMode;
        constexpr Mode modes[] = { Mode::LPF12, Mode::LPF24, Mode::HPF12, Mode::HPF24, Mode::BPF12, Mode::BPF24 };
        // Clamped, so an index outside the table picks its first or last mode.
        return modes[juce::jlimit (0, 5, choice)];
    }
}

// The parameter set is held by reference and must outlive this object. The oversampling choice is
// read here once; prepare does not reread it.
StageFloor::StageFloor (const ParameterSet& parameterSet)
    : parameters (parameterSet),
      oversampler (makeOversampler (parameterSet.distortion.distortionOversampler->getIndex())),
      shaper { stdTanh }
{
    for (auto* gain : { &driveGain, &lowGain, &highGain, &inGain, &compGain, &outputGain })
        gain->setRampDurationSeconds (gainRampSeconds);

    lowPass.setType (juce::dsp::LinkwitzRileyFilterType::lowpass);
    highPass.setType (juce::dsp::LinkwitzRileyFilterType::highpass);
    preHighPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    postLowPass.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
}

void StageFloor::prepare (const juce::dsp::ProcessSpec& spec)
{
    driveGain.prepare (spec);
    bias.prepare (spec);
    lowPass.prepare (spec);
    highPass.prepare (spec);
    lowGain.prepare (spec);
    highGain.prepare (spec);
    highBand.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);
    inGain.prepare (spec);
    preHighPass.prepare (spec);
    oversampler->initProcessing (spec.maximumBlockSize);
    postLowPass.prepare (spec);
    compGain.prepare (spec);
    mixer.prepare (spec);
    // Delays the dry copy by the oversampler's latency, so that dry and wet line up in the mix.
    mixer.setWetLatency (oversampler->getLatencyInSamples());
    ladder.prepare (spec);
    outputGain.prepare (spec);

    applyValues();

    // Resetting after the values are set makes each gain start at its target instead of ramping
    // there over the first 50 ms.
    for (auto* gain : { &driveGain, &lowGain, &highGain, &inGain, &compGain, &outputGain })
        gain->reset();

    mixer.reset();
    ladder.reset();
}

void StageFloor::applyValues()
{
    const auto& main = parameters.main;
    const auto& distortion = parameters.distortion;
    const auto& multiBand = parameters.multiBand;
    const auto& ladderSection = parameters.ladder;

    driveGain.setGainDecibels (main.inputGain->get());
    bias.setBias (parameters.bias.bias->get());
    // Both filters share one frequency, so with equal band gains the two bands sum back to a flat
    // level.
    lowPass.setCutoffFrequency (multiBand.multiBandFreq->get());
    highPass.setCutoffFrequency (multiBand.multiBandFreq->get());
    lowGain.setGainDecibels (multiBand.multiBandLowVolume->get());
    highGain.setGainDecibels (multiBand.multiBandHighVolume->get());
    inGain.setGainDecibels (distortion.distortionInGain->get());
    preHighPass.setCutoffFrequency (distortion.distortionHighpass->get());
    postLowPass.setCutoffFrequency (distortion.distortionLowpass->get());
    compGain.setGainDecibels (distortion.distortionCompGain->get());
    mixer.setWetMixProportion (distortion.distortionMix->get() / 100.0f);
    ladder.setCutoffFrequencyHz (ladderSection.ladderCutoff->get());
    ladder.setResonance (ladderSection.ladderResonance->get() / 100.0f);
    // The ladder takes drive as a linear factor: 20 dB becomes 10.
    ladder.setDrive (juce::Decibels::decibelsToGain (ladderSection.ladderDrive->get()));
    ladder.setMode (ladderMode (ladderSection.ladderMode->getIndex()));
    outputGain.setGainDecibels (main.outputGain->get());
}

void StageFloor::process (juce::dsp::AudioBlock<float> block)
{
    juce::ScopedNoDenormals noDenormals;
    const juce::dsp::ProcessContextReplacing<float> context (block);

    driveGain.process (context);
    bias.process (context);

    // The two bands: the high band on a copy, the low band in place, then their sum.
    auto high = juce::dsp::AudioBlock<float> (highBand).getSubsetChannelBlock (0, block.getNumChannels())
                                                        .getSubBlock (0, block.getNumSamples());
    // highBand is not resized here, so a block must stay within the channels and samples given to
    // prepare.
    high.copyFrom (block);
    const juce::dsp::ProcessContextReplacing<float> highContext (high);
    lowPass.process (context);
    lowGain.process (context);
    highPass.process (highContext);
    highGain.process (highContext);
    block.add (high);

    // The dry copy is taken after the bands are summed and before the in gain, so the mix spans
    // everything from there to the comp gain.
    mixer.pushDrySamples (block);
    inGain.process (context);
    preHighPass.process (context);
    auto oversampled = oversampler->processSamplesUp (block);
    // Shapes the oversampler's own buffer in place, which processSamplesDown then reads back into
    // the block.
    shaper.process (juce::dsp::ProcessContextReplacing<float> (oversampled));
    oversampled.multiplyBy (shaperOutputScale);
    oversampler->processSamplesDown (block);
    postLowPass.process (context);
    compGain.process (context);
    mixer.mixWetSamples (block);

    ladder.process (context);
    outputGain.process (context);
}
