#include "engine/TheQuorvelProcessor.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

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

    void updateLevel (juce::LinearSmoothedValue<float>& level, float reading)
    {
        if (level.getCurrentValue() > reading)
            level.setTargetValue (reading);
        else
            level.setCurrentAndTargetValue (reading);
    }

    // A restored value that is not a finite number would poison a parameter and every stage it drives.
    bool holdsOnlyFiniteValues (const juce::ValueTree& tree)
    {
        static const juce::Identifier valueProperty ("value");

        for (const auto& child : tree)
            if (child.hasProperty (valueProperty) && ! std::isfinite ((double) child.getProperty (valueProperty)))
                return false;

        return true;
    }

    // The text of a state block as JUCE reads it: from offset 8, as many bytes as the count says, cut to the
    // block. JUCE decodes a cut or malformed UTF-8 sequence by reading past the end of the text, and reads an
    // overlong one as another character than it writes back, so a text that is not strict UTF-8 is refused
    // before it is read.
    bool holdsWholeUtf8Text (const void* data, int sizeInBytes)
    {
        if (sizeInBytes <= 8)
            return true;

        const auto count = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
        const auto* text = static_cast<const unsigned char*> (data) + 8;
        const auto numBytes = (size_t) juce::jmax (0, juce::jmin (sizeInBytes - 8, count));

        for (size_t i = 0; i < numBytes;)
        {
            const auto lead = text[i];
            const size_t length = lead < 0x80 ? 1 : (lead >= 0xc2 && lead <= 0xdf) ? 2
                                : (lead >= 0xe0 && lead <= 0xef) ? 3 : (lead >= 0xf0 && lead <= 0xf4) ? 4 : 0;

            if (length == 0 || i + length > numBytes)
                return false;

            for (size_t k = 1; k < length; ++k)
                if ((text[i + k] & 0xc0) != 0x80)
                    return false;

            const auto second = length > 1 ? text[i + 1] : 0;

            if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f)
                || (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second > 0x8f))
                return false;

            i += length;
        }

        return true;
    }

    // A saved state is two levels deep and holds no declaration but the XML one at its start: JUCE's XML
    // reader recurses once per level, so a deeply nested text would overflow the host's stack; it expands
    // entities that a document type declares; and some processing instructions inside the text make it loop
    // for good. A text with "<!" (document types, comments, CDATA), a "<?" after its start, or nested deeper
    // than this is refused.
    constexpr int deepestNesting = 16;

    bool hasShallowPlainMarkup (const void* data, int sizeInBytes)
    {
        if (sizeInBytes <= 8)
            return true;

        const auto count = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
        const auto* text = static_cast<const char*> (data) + 8;
        const auto length = (size_t) juce::jmax (0, juce::jmin (sizeInBytes - 8, count));
        const auto end = text + length;

        const std::string_view view (text, length);

        if (view.find ("<!") != std::string_view::npos || view.find ("<?", 1) != std::string_view::npos)
            return false;

        int depth = 0;

        for (auto* c = text; c < end; ++c)
        {
            if (*c != '<')
                continue;

            const auto next = c + 1 < end ? c[1] : 0;

            if (next == '/')
                --depth;
            else if (next != '?' && ++depth > deepestNesting)
                return false;

            // Through the tag, over quoted attribute values; a tag that ends with "/>" closes itself.
            char quote = 0;

            for (++c; c < end && (quote != 0 || *c != '>'); ++c)
                if (quote != 0 ? *c == quote : (*c == '"' || *c == '\''))
                    quote = quote != 0 ? 0 : *c;

            if (c < end && c[-1] == '/' && next != '/')
                --depth;
        }

        return true;
    }

    // Element and attribute names of letters, digits and "_:.-", as every name of a saved state is; JUCE's
    // reader and writer disagree about other characters, so such a tree would not save back as it came.
    bool isPlainName (const juce::String& name)
    {
        return name.isNotEmpty() && ! juce::CharacterFunctions::isDigit (name[0])
            && name.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_:.-");
    }

    // XML allows each attribute once per element; JUCE's parser and tree keep repeats, and would restore the
    // first value of a parameter while saving the last.
    bool namesEachPropertyOncePlainly (const juce::ValueTree& tree)
    {
        if (! isPlainName (tree.getType().toString()))
            return false;

        for (int i = 0; i < tree.getNumProperties(); ++i)
        {
            if (! isPlainName (tree.getPropertyName (i).toString()))
                return false;

            for (int j = 0; j < i; ++j)
                if (tree.getPropertyName (i) == tree.getPropertyName (j))
                    return false;
        }

        for (const auto& child : tree)
            if (! namesEachPropertyOncePlainly (child))
                return false;

        return true;
    }

    // JUCE's parameter tree keeps a restored text such as 250 for a percentage, or 0.4 for a switch, in the tree
    // while the parameter takes 100 or off; snapping the values first makes the tree, and so the next saved
    // block, hold what the parameters hold.
    void snapToParameterSteps (juce::ValueTree& tree, const juce::Array<juce::AudioProcessorParameter*>& parameters)
    {
        static const juce::Identifier idProperty ("id");
        static const juce::Identifier valueProperty ("value");

        for (auto* parameter : parameters)
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

            if (ranged == nullptr)
                continue;

            auto child = tree.getChildWithProperty (idProperty, ranged->getParameterID());

            if (child.hasProperty (valueProperty))
            {
                const auto value = (float) (double) child.getProperty (valueProperty);
                child.setProperty (valueProperty, ranged->convertFrom0to1 (ranged->convertTo0to1 (value)), nullptr);
            }
        }
    }

    // The magnitude of the largest sample, as the bits of a float: NaN and the infinities, with every exponent
    // bit set, come above every finite value. An integer scan that stays cheap on every block.
    std::uint32_t largestMagnitudeBits (const juce::dsp::AudioBlock<float>& block)
    {
        constexpr std::uint32_t magnitudeBits = 0x7fffffff;
        std::uint32_t largest = 0;

        for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        {
            const auto* samples = block.getChannelPointer (channel);

            for (size_t i = 0; i < block.getNumSamples(); ++i)
            {
                std::uint32_t bits;
                std::memcpy (&bits, samples + i, sizeof (bits));
                largest = juce::jmax (largest, bits & magnitudeBits);
            }
        }

        return largest;
    }

    bool holdsNonFiniteSample (const juce::dsp::AudioBlock<float>& block)
    {
        constexpr std::uint32_t infinityBits = 0x7f800000;
        return largestMagnitudeBits (block) >= infinityBits;
    }

    // Far beyond any real signal, yet low enough that no gain of the chain can overflow it into infinity
    // (and NaN after it, which JUCE's ladder filter would turn into a table index).
    constexpr float wetInputLimit = 1.0e30f;

    // The wet path takes silence for a NaN or infinity and the limit for anything larger; the dry path keeps
    // the input as it came.
    void limitWetInput (juce::dsp::AudioBlock<float>& block)
    {
        std::uint32_t limitBits;
        std::memcpy (&limitBits, &wetInputLimit, sizeof (limitBits));

        if (largestMagnitudeBits (block) <= limitBits)
            return;

        for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        {
            auto* samples = block.getChannelPointer (channel);

            for (size_t i = 0; i < block.getNumSamples(); ++i)
                samples[i] = std::isfinite (samples[i]) ? juce::jlimit (-wetInputLimit, wetInputLimit, samples[i]) : 0.0f;
        }
    }

    // Should a NaN or infinity get into a filter's, oversampler's or delay's memory, it would stay there for
    // good: clear the stages that remember samples, so the output is finite again as soon as the input is.
    void clearSampleMemory (EffectChain& chain)
    {
        chain.get<EffectChainStage::multiBand>().reset();
        chain.get<EffectChainStage::distortion>().reset();
        chain.get<EffectChainStage::ladder>().reset();
    }
}

TheQuorvelProcessor::TheQuorvelProcessor()
    : TheQuorvelProcessor (juce::AudioProcessorValueTreeState::ParameterLayout())
{
}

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

    chain.get<EffectChainStage::driveGain>().setRampDurationSeconds (gainRampSeconds);
    uiInputGain.setRampDurationSeconds (gainRampSeconds);
    chain.get<EffectChainStage::outputGain>().setRampDurationSeconds (gainRampSeconds);
    uiOutputGain.setRampDurationSeconds (gainRampSeconds);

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

    for (auto* level : { &rmsLevels[0][0], &rmsLevels[0][1], &rmsLevels[1][0], &rmsLevels[1][1], &peakLevels[0], &peakLevels[1] })
    {
        level->reset (sampleRate, levelFallSeconds);
        level->setCurrentAndTargetValue (silenceDb);
    }

    publishLevels();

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
    if (juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels()) == 0 || preparedBlockSize <= 0)
        return;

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
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(),
                                        start, juce::jmin (preparedBlockSize, numSamples - start));
        processPiece (piece);
    }
}

void TheQuorvelProcessor::processBlock (juce::AudioBuffer<double>&, juce::MidiBuffer&)
{
}

void TheQuorvelProcessor::processPiece (juce::AudioBuffer<float>& buffer)
{
    const auto numSamples = buffer.getNumSamples();

    for (auto* level : { &rmsLevels[0][0], &rmsLevels[0][1], &rmsLevels[1][0], &rmsLevels[1][1], &peakLevels[0], &peakLevels[1] })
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

    const auto processedChannels = juce::jmin (getTotalNumInputChannels() == 1 ? 1 : 2, buffer.getNumChannels());
    auto block = juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, (size_t) processedChannels);
    const juce::dsp::ProcessContextReplacing<float> context (block);

    uiInputGain.process (context);
    dryWetMixer.pushDrySamples (block);
    measureLevels (buffer, inputDirection);

    if (needsUpdate)
        updateParameters();

    limitWetInput (block);

    chain.process (context);

    if (holdsNonFiniteSample (block))
        clearSampleMemory (chain);

    dryWetMixer.mixWetSamples (block);
    uiOutputGain.process (context);
    measureLevels (buffer, outputDirection);
}

void TheQuorvelProcessor::measureLevels (const juce::AudioBuffer<float>& buffer, int direction)
{
    const auto numSamples = buffer.getNumSamples();
    const auto toDb = [] (float gain) { return juce::Decibels::gainToDecibels (gain, silenceDb); };

    updateLevel (rmsLevels[direction][0], toDb (buffer.getRMSLevel (0, 0, numSamples)));

    if (buffer.getNumChannels() >= 2)
        updateLevel (rmsLevels[direction][1], toDb (buffer.getRMSLevel (1, 0, numSamples)));

    updateLevel (peakLevels[direction], toDb (buffer.getMagnitude (0, 0, numSamples)));

    publishLevels();
}

void TheQuorvelProcessor::publishLevels()
{
    for (int direction = 0; direction < 2; ++direction)
    {
        for (int channel = 0; channel < 2; ++channel)
            publishedRmsLevels[direction][channel].store (rmsLevels[direction][channel].getCurrentValue(), std::memory_order_relaxed);

        publishedPeakLevels[direction].store (peakLevels[direction].getCurrentValue(), std::memory_order_relaxed);
    }
}

void TheQuorvelProcessor::reset()
{
    uiInputGain.reset();
    dryWetMixer.reset();
    chain.reset();
    uiOutputGain.reset();

    updateParameters();
}

float TheQuorvelProcessor::limitCutoff (float frequency) const
{
    if (preparedSampleRate <= 0.0)
        return frequency;

    return juce::jmin (frequency, (float) (0.5 * preparedSampleRate * highestCutoffOfNyquist));
}

void TheQuorvelProcessor::updateParameters()
{
    needsUpdate.exchange (false);

    auto& distortion = chain.get<EffectChainStage::distortion>();
    const auto oversamplerChoice = parameters.distortion.distortionOversampler->getIndex();

    if (oversamplerChoice != distortion.oversamplerIndex)
    {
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
    ladder.setDrive (juce::Decibels::decibelsToGain (ladderSection.ladderDrive->get()));
    ladder.setMode (ladderModeFromChoice (ladderSection.ladderMode->getIndex()));
    chain.setBypassed<EffectChainStage::ladder> (! isOn (*ladderSection.ladderEnabled));
}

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
int TheQuorvelProcessor::getNumPrograms() { return 1; }
int TheQuorvelProcessor::getCurrentProgram() { return 0; }
void TheQuorvelProcessor::setCurrentProgram (int) {}
const juce::String TheQuorvelProcessor::getProgramName (int) { return "None"; }
void TheQuorvelProcessor::changeProgramName (int, const juce::String&) {}

void TheQuorvelProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = apvts.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void TheQuorvelProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! holdsWholeUtf8Text (data, sizeInBytes) || ! hasShallowPlainMarkup (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr)
        return;

    auto tree = juce::ValueTree::fromXml (*xml);

    if (! tree.isValid() || ! namesEachPropertyOncePlainly (tree) || ! holdsOnlyFiniteValues (tree))
        return;

    snapToParameterSteps (tree, getParameters());

    apvts.replaceState (tree);

    // Replacing the tree is no property change, yet the restored values must reach the sound.
    needsUpdate = true;
}

bool TheQuorvelProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (layouts.getMainInputChannelSet().isDisabled() || layouts.getMainOutputChannelSet().isDisabled())
        return false;

    const auto& output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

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

ParameterSet& TheQuorvelProcessor::getParameterSet()
{
    return parameters;
}
