/*
 * Runs audio through an input trim, a dry/wet split, the effect chain, the blend and an output
 * trim, measuring levels after each trim. Parameter and tree callbacks only raise needsUpdate; the
 * next processed piece then copies the settings into the stages through updateParameters.
 * prepareToPlay must come first, since processBlock returns early while preparedBlockSize is zero.
 * It finishes through reset, which calls updateParameters, and that calls prepareToPlay again when
 * the oversampler choice has changed. The level smoothers belong to the processing side; the
 * getters read atomic copies of them.
 */
#include "engine/TheQuorvelProcessor.h"

#include "engine/SampleGuard.h"
#include "engine/SavedStateCheck.h"

namespace
{
    constexpr double gainRampSeconds = 0.05;
    constexpr double levelFallSeconds = 0.5;
    constexpr float silenceDb = -100.0f;
    constexpr int inputDirection = 0;
    constexpr int outputDirection = 1;

    // Just below half the sample rate, so the crossover and first-order filters stay stable; at 44.1 kHz
    // and above the whole 20 Hz to 22 kHz range still passes unchanged.
    constexpr double highestCutoffOfNyquist = 0.999;

    // The case numbers are positions in the ladderMode parameter's choice list, so both must keep
    // the same order. Index 5 and anything unexpected give BPF24.
    juce::dsp::LadderFilterMode ladderModeFromChoice (int index)
    {
        using Mode = juce::dsp::LadderFilterMode;

        switch (index)
        {
            case 0:  return Mode::LPF12;
            case 1:  return Mode::LPF24;
            case 2:  return Mode::HPF12;
            case 3:  return Mode::HPF24;
            case 4:  return Mode::BPF12;
            default: return Mode::BPF24;
        }
    }

    // On at 0.5 or more; a value that is not a number counts as off.
    bool isOn (const juce::AudioParameterBool& parameter)
    {
        return parameter.get();
    }

    // Meter ballistics: a reading at or above the current level is taken at once, a lower one
    // becomes the target of a half-second fall. From -10 dB, a reading of -4 jumps straight there,
    // while -40 starts a ramp. Each new lower target restarts the full ramp time.
    void updateLevel (juce::LinearSmoothedValue<float>& level, float reading)
    {
        if (level.getCurrentValue() > reading)
            level.setTargetValue (reading);
        else
            level.setCurrentAndTargetValue (reading);
    }

    // Should a NaN or infinity get into a filter's, oversampler's or delay's memory, it would stay there for
    // good: clear the stages that remember samples, so the output is finite again as soon as the input is.
    void clearSampleMemory (EffectChain& chain)
    {
        // Only these three stages are reset; the gain and bias stages keep their state, so their
        // ramps are not disturbed.
        chain.get<EffectChainStage::multiBand>().reset();
        chain.get<EffectChainStage::distortion>().reset();
        chain.get<EffectChainStage::ladder>().reset();
    }
}

TheQuorvelProcessor::TheQuorvelProcessor()
    : TheQuorvelProcessor (juce::AudioProcessorValueTreeState::ParameterLayout())
{
}

// The parameters member is declared before apvts, so ParameterSet fills the layout before it is
// moved away. Swapping the two declarations would hand apvts the layout without those parameters.
TheQuorvelProcessor::TheQuorvelProcessor (juce::AudioProcessorValueTreeState::ParameterLayout layout)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("In", juce::AudioChannelSet::mono(), true)
                                .withOutput ("Out", juce::AudioChannelSet::mono(), true)),
      parameters (layout),
      apvts (*this, nullptr, "state", std::move (layout))
{
    apvts.state.addListener (this);

    // The tree hears of host changes only from a timer on the message thread, which an offline render
    // outruns; listening to the parameters themselves applies a change in the block it arrives with.
    for (auto* parameter : getParameters())
        parameter->addListener (this);

    // Gain changes glide over this time instead of stepping, which would click. At 48 kHz the ramp
    // is 2400 samples long.
    chain.get<EffectChainStage::driveGain>().setRampDurationSeconds (gainRampSeconds);
    uiInputGain.setRampDurationSeconds (gainRampSeconds);
    chain.get<EffectChainStage::outputGain>().setRampDurationSeconds (gainRampSeconds);
    uiOutputGain.setRampDurationSeconds (gainRampSeconds);

    // Linear weights add up to one: a 30 % mix gives 0.7 dry plus 0.3 wet.
    dryWetMixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
}

const juce::String TheQuorvelProcessor::getName() const
{
    return "The Quorvel";
}

void TheQuorvelProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const auto numChannels = juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels());

    if (numChannels == 0)
        return;

    // Metering restarts from silence, and publishing straight away keeps the window from showing
    // levels of the previous run.
    for (auto* level : levelSmoothers())
    {
        level->reset (sampleRate, levelFallSeconds);
        level->setCurrentAndTargetValue (silenceDb);
    }

    publishLevels();

    // Stored before reset, because updateParameters needs the rate to limit the cutoffs.
    preparedSampleRate = sampleRate;
    preparedBlockSize = maximumExpectedSamplesPerBlock;

    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maximumExpectedSamplesPerBlock, (juce::uint32) numChannels };

    uiInputGain.prepare (spec);
    dryWetMixer.prepare (spec);
    chain.prepare (spec);
    uiOutputGain.prepare (spec);

    reset();
}

void TheQuorvelProcessor::releaseResources()
{
}

void TheQuorvelProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    // Output channels without an input arrive holding whatever the host's memory held.
    for (auto channel = getTotalNumInputChannels(); channel < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // Without channels or a successful preparation the stages have no room to work in. A positive
    // block size also guarantees that the loop over pieces advances.
    if (juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels()) == 0 || preparedBlockSize <= 0)
        return;

    // The global switch leaves before the trims and meters, so needsUpdate stays raised until
    // processing resumes.
    if (! isOn (*parameters.main.pluginEnabled))
    {
        processBlockBypassed (buffer, midiMessages);
        return;
    }

    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();

    if (numSamples <= preparedBlockSize)
    {
        processPiece (buffer);
        return;
    }

    // Longer than promised: run it in pieces the stages have room for.
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        // This buffer refers to the host's memory, so each piece is processed in place. With 512
        // prepared and 1200 samples arriving, the pieces are 512, 512 and 176 long.
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(),
                                        start, juce::jmin (preparedBlockSize, numSamples - start));
        processPiece (piece);
    }
}

// Empty because the engine works in float: supportsDoublePrecisionProcessing is not overridden,
// and JUCE's default answer is false.
void TheQuorvelProcessor::processBlock (juce::AudioBuffer<double>&, juce::MidiBuffer&)
{
}

void TheQuorvelProcessor::processPiece (juce::AudioBuffer<float>& buffer)
{
    const auto numSamples = buffer.getNumSamples();

    // Advancing by the piece length before the new readings ties the fall to time, not to how many
    // blocks the host sends.
    for (auto* level : levelSmoothers())
        level->skip (numSamples);

    // JUCE's DSP blocks need at least one sample; an empty block still takes its readings and pending values.
    if (numSamples == 0)
    {
        measureLevels (buffer, inputDirection);

        if (needsUpdate)
            updateParameters();

        measureLevels (buffer, outputDirection);
        return;
    }

    // One input channel means one processed channel, even with a stereo output. Other inputs use
    // two, cut to what the buffer holds.
    const auto processedChannels = juce::jmin (getTotalNumInputChannels() == 1 ? 1 : 2, buffer.getNumChannels());
    auto block = juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, (size_t) processedChannels);
    const juce::dsp::ProcessContextReplacing<float> context (block);

    uiInputGain.process (context);
    // Taken after the input trim, so the trim acts on dry and wet alike, and before the limiter
    // and the chain, which overwrite the block.
    dryWetMixer.pushDrySamples (block);
    measureLevels (buffer, inputDirection);

    if (needsUpdate)
        updateParameters();

    SampleGuard::limitWetInput (block);

    chain.process (context);

    if (SampleGuard::holdsNonFiniteSample (block))
        clearSampleMemory (chain);

    dryWetMixer.mixWetSamples (block);
    uiOutputGain.process (context);
    measureLevels (buffer, outputDirection);
}

void TheQuorvelProcessor::measureLevels (const juce::AudioBuffer<float>& buffer, int direction)
{
    const auto numSamples = buffer.getNumSamples();
    // The floor turns a gain of zero into -100 dB instead of minus infinity, which a smoother
    // could not ramp from. A gain of 0.5 reads about -6 dB.
    const auto toDb = [] (float gain) { return juce::Decibels::gainToDecibels (gain, silenceDb); };

    updateLevel (rmsLevels[direction][0], toDb (buffer.getRMSLevel (0, 0, numSamples)));

    if (buffer.getNumChannels() >= 2)
        updateLevel (rmsLevels[direction][1], toDb (buffer.getRMSLevel (1, 0, numSamples)));

    updateLevel (peakLevels[direction], toDb (buffer.getMagnitude (0, 0, numSamples)));

    publishLevels();
}

void TheQuorvelProcessor::publishLevels()
{
    // Relaxed order is enough, as each reading stands alone and guards no other data.
    for (int direction = 0; direction < 2; ++direction)
    {
        for (int channel = 0; channel < 2; ++channel)
            publishedRmsLevels[direction][channel].store (rmsLevels[direction][channel].getCurrentValue(), std::memory_order_relaxed);

        publishedPeakLevels[direction].store (peakLevels[direction].getCurrentValue(), std::memory_order_relaxed);
    }
}

// Clears the stages first, then hands them the current settings again; prepareToPlay relies on
// this last step to configure freshly prepared stages.
void TheQuorvelProcessor::reset()
{
    uiInputGain.reset();
    dryWetMixer.reset();
    chain.reset();
    uiOutputGain.reset();

    updateParameters();
}

std::array<juce::LinearSmoothedValue<float>*, 6> TheQuorvelProcessor::levelSmoothers()
{
    return { &rmsLevels[0][0], &rmsLevels[0][1], &rmsLevels[1][0], &rmsLevels[1][1], &peakLevels[0], &peakLevels[1] };
}

float TheQuorvelProcessor::limitCutoff (float frequency) const
{
    // Before preparation the rate is zero, and the formula below would force every cutoff to zero.
    if (preparedSampleRate <= 0.0)
        return frequency;

    // At 32 kHz the limit is 15984 Hz, so a 20 kHz setting is lowered to that.
    return juce::jmin (frequency, (float) (0.5 * preparedSampleRate * highestCutoffOfNyquist));
}

void TheQuorvelProcessor::updateParameters()
{
    // Lowered before the parameters are read: a change that arrives during the reading raises it
    // again and is picked up next time, where clearing it at the end could lose that change.
    needsUpdate.exchange (false);

    auto& distortion = chain.get<EffectChainStage::distortion>();
    const auto oversamplerChoice = parameters.distortion.distortionOversampler->getIndex();

    if (oversamplerChoice != distortion.oversamplerIndex)
    {
        // Must be stored before prepareToPlay, which comes back here through reset; the nested
        // call then finds no difference and applies all settings, so this outer call can return.
        // Otherwise the two would call each other without end.
        distortion.oversamplerIndex = oversamplerChoice;

        // Before the first preparation there is nothing to re-prepare: that preparation readies every oversampler.
        if (preparedBlockSize > 0)
        {
            prepareToPlay (preparedSampleRate, preparedBlockSize);
            return;
        }
    }

    const auto& main = parameters.main;
    const auto& biasSection = parameters.bias;
    const auto& distortionSection = parameters.distortion;
    const auto& multiBandSection = parameters.multiBand;
    const auto& ladderSection = parameters.ladder;

    distortion.waveShaperIndex = distortionSection.distortionType->getIndex();
    distortion.postLowPass.setCutoffFrequency (limitCutoff (distortionSection.distortionLowpass->get()));
    distortion.preHighPass.setCutoffFrequency (limitCutoff (distortionSection.distortionHighpass->get()));
    distortion.inGain.setGainDecibels (distortionSection.distortionInGain->get());
    distortion.compGain.setGainDecibels (distortionSection.distortionCompGain->get());
    // The parameter is a percentage and the mixer takes a proportion: 25 becomes 0.25.
    distortion.mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, distortionSection.distortionMix->get() / 100.0f));
    chain.setBypassed<EffectChainStage::distortion> (! isOn (*distortionSection.distortionEnabled));

    uiInputGain.setGainDecibels (main.inputGainUi->get());
    chain.get<EffectChainStage::driveGain>().setGainDecibels (main.inputGain->get());
    chain.get<EffectChainStage::outputGain>().setGainDecibels (main.outputGain->get());
    uiOutputGain.setGainDecibels (main.outputGainUi->get());
    dryWetMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, main.mix->get() / 100.0f));

    chain.get<EffectChainStage::bias>().setBias (biasSection.bias->get());
    chain.setBypassed<EffectChainStage::bias> (! isOn (*biasSection.biasEnabled));

    auto& multiBand = chain.get<EffectChainStage::multiBand>();
    // Both filters get the same limited frequency, so the low and high bands meet at one point.
    const auto crossover = limitCutoff (multiBandSection.multiBandFreq->get());
    const auto multiBandOn = isOn (*multiBandSection.multiBandEnabled);
    multiBand.lowPass.setCutoffFrequency (crossover);
    multiBand.highPass.setCutoffFrequency (crossover);
    multiBand.lowGain.setGainDecibels (multiBandOn ? multiBandSection.multiBandLowVolume->get() : 0.0f);
    multiBand.highGain.setGainDecibels (multiBandOn ? multiBandSection.multiBandHighVolume->get() : 0.0f);
    chain.setBypassed<EffectChainStage::multiBand> (! multiBandOn);

    auto& ladder = chain.get<EffectChainStage::ladder>();
    ladder.setCutoffFrequencyHz (ladderSection.ladderCutoff->get());
    ladder.setResonance (ladderSection.ladderResonance->get() / 100.0f);
    // The ladder takes its drive as a linear factor, so 12 dB becomes about 3.98.
    ladder.setDrive (juce::Decibels::decibelsToGain (ladderSection.ladderDrive->get()));
    ladder.setMode (ladderModeFromChoice (ladderSection.ladderMode->getIndex()));
    chain.setBypassed<EffectChainStage::ladder> (! isOn (*ladderSection.ladderEnabled));
}

// May run on a different thread from the audio, so it touches no stage and only raises the atomic
// flag.
void TheQuorvelProcessor::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    needsUpdate = true;
}

void TheQuorvelProcessor::parameterValueChanged (int, float)
{
    needsUpdate = true;
}

void TheQuorvelProcessor::parameterGestureChanged (int, bool)
{
}

double TheQuorvelProcessor::getTailLengthSeconds() const { return 0.0; }
bool TheQuorvelProcessor::acceptsMidi() const { return false; }
bool TheQuorvelProcessor::producesMidi() const { return false; }
bool TheQuorvelProcessor::isMidiEffect() const { return false; }
juce::AudioProcessorEditor* TheQuorvelProcessor::createEditor() { return nullptr; }
bool TheQuorvelProcessor::hasEditor() const { return false; }
// A single fixed program, since JUCE asks for at least one even where programs are not used.
int TheQuorvelProcessor::getNumPrograms() { return 1; }
int TheQuorvelProcessor::getCurrentProgram() { return 0; }
void TheQuorvelProcessor::setCurrentProgram (int) {}
const juce::String TheQuorvelProcessor::getProgramName (int) { return "None"; }
void TheQuorvelProcessor::changeProgramName (int, const juce::String&) {}

void TheQuorvelProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // copyState first brings the tree up to date with the parameters, then returns a separate copy
    // to write out.
    if (auto xml = apvts.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void TheQuorvelProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Comes before parsing, because the parser itself is what unsuitable text could upset. Each
    // early return here leaves the current state as it was.
    if (! SavedStateCheck::isReadableBlock (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr)
        return;

    auto tree = juce::ValueTree::fromXml (*xml);

    if (! SavedStateCheck::isRestorableTree (tree))
        return;

    SavedStateCheck::snapToParameterSteps (tree, getParameters());

    apvts.replaceState (tree);

    // Replacing the tree is no property change, yet the restored values must reach the sound.
    needsUpdate = true;
}

// The main input may have any width as long as it is enabled; the output must be mono or stereo.
bool TheQuorvelProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (layouts.getMainInputChannelSet().isDisabled() || layouts.getMainOutputChannelSet().isDisabled())
        return false;

    const auto& output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

// Reads the atomic copy, so the window can call it during processing. A direction other than 0 or
// 1 gives 0.0 instead of reading outside the array.
float TheQuorvelProcessor::getRmsLevelLeft (int direction) const
{
    return juce::isPositiveAndBelow (direction, 2) ? publishedRmsLevels[direction][0].load (std::memory_order_relaxed) : 0.0f;
}

float TheQuorvelProcessor::getRmsLevelRight (int direction) const
{
    return juce::isPositiveAndBelow (direction, 2) ? publishedRmsLevels[direction][1].load (std::memory_order_relaxed) : 0.0f;
}

float TheQuorvelProcessor::getPeakLevel (int direction) const
{
    return juce::isPositiveAndBelow (direction, 2) ? publishedPeakLevels[direction].load (std::memory_order_relaxed) : 0.0f;
}

// The pointers inside refer to parameters this processor owns, so they must not be used after it
// is destroyed.
ParameterSet& TheQuorvelProcessor::getParameterSet()
{
    return parameters;
}
