/*
 * Copies the input into two bands, filters and scales each, then writes their sum back over the
 * block. prepare must run first to size the band buffer.
 */
#include "engine/MultiBandProcessor.h"

namespace
{
    constexpr double gainRampSeconds = 0.05;
    // Channels 0 and 1 hold the low band, 2 and 3 the high one. A block of more than two channels
    // would make the bands overlap.
    constexpr size_t highBandFirstChannel = 2;
}

MultiBandProcessor::MultiBandProcessor()
{
    lowPass.setType (juce::dsp::LinkwitzRileyFilterType::lowpass);
    highPass.setType (juce::dsp::LinkwitzRileyFilterType::highpass);
    lowGain.setRampDurationSeconds (gainRampSeconds);
    highGain.setRampDurationSeconds (gainRampSeconds);
}

void MultiBandProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    lowPass.prepare (spec);
    highPass.prepare (spec);
    lowGain.prepare (spec);
    highGain.prepare (spec);
    // The last argument keeps the existing memory when it is already large enough.
    bandBuffer.setSize (4, (int) spec.maximumBlockSize, false, false, true);
}

void MultiBandProcessor::reset()
{
    lowPass.reset();
    highPass.reset();
    lowGain.reset();
    highGain.reset();
}

void MultiBandProcessor::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();

    juce::dsp::AudioBlock<float> bands (bandBuffer);
    auto lowBand = bands.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
    auto highBand = bands.getSubsetChannelBlock (highBandFirstChannel, numChannels).getSubBlock (0, numSamples);

    lowBand.copyFrom (context.getInputBlock());
    highBand.copyFrom (context.getInputBlock());

    juce::dsp::ProcessContextReplacing<float> lowContext (lowBand);
    juce::dsp::ProcessContextReplacing<float> highContext (highBand);
    // The bypass flag is passed on so that the gains still advance their ramps while bypassed.
    lowContext.isBypassed = context.isBypassed;
    highContext.isBypassed = context.isBypassed;

    lowPass.process (lowContext);
    lowGain.process (lowContext);
    highPass.process (highContext);
    highGain.process (highContext);

    // When bypassed, the block has not been written to, so the input passes through unchanged.
    if (context.isBypassed)
        return;

    // With both filters at the same cutoff, Linkwitz-Riley bands at equal gain add up to a flat
    // magnitude response.
    lowBand.add (highBand);
    block.copyFrom (lowBand);
}
