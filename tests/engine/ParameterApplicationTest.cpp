/*
 * Follows parameter changes into the gains, filters, mixers and bypass flags of the processor. A
 * new value stays pending until updateParameters runs, called here through Inspector or reached
 * through process, and several tests look at the state before and after. The oversampling choice
 * is special, because applying it prepares the processor again, which a counting subclass makes
 * visible. Timing checks rest on gain ramps of 0.05 s, 2400 samples at 48 kHz.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace EngineTestSupport;

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 480;

    // The wet proportion a mixer stands at, read by mixing a dry signal of ones with a silent wet one.
    float wetProportion (juce::dsp::DryWetMixer<float>& mixer)
    {
        // Ends any running ramp so that the target proportion is read. This disturbs the mixer, so
        // use it only where its state no longer matters.
        mixer.reset();
        auto dry = constantBuffer (2, 64, 1.0f);
        auto wet = constantBuffer (2, 64, 0.0f);
        // The dry block has to be pushed before mixing, which writes the mix over the wet block.
        mixer.pushDrySamples (juce::dsp::AudioBlock<float> (dry));
        mixer.mixWetSamples (juce::dsp::AudioBlock<float> (wet));
        // With silence as the wet signal, what remains is the dry share: at a mix of 30 % the
        // sample is 0.7 and the result 0.3.
        return 1.0f - wet.getSample (0, 63);
    }

    // Counts through the virtual call, so preparations that the processor starts on itself while
    // processing are included.
    struct ProcessorCountingPreparations : TheQuorvelProcessor
    {
        void prepareToPlay (double rate, int maximumBlockSize) override
        {
            ++preparations;
            TheQuorvelProcessor::prepareToPlay (rate, maximumBlockSize);
        }

        int preparations = 0;
    };

    // The reference belongs to the processor and is valid only while that exists. An unknown id
    // throws, so a misspelt table row fails at once.
    juce::RangedAudioParameter& parameterById (TheQuorvelProcessor& processor, const juce::String& id)
    {
        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged->getParameterID() == id)
                return *ranged;

        throw std::runtime_error ("no parameter " + id.toStdString());
    }

    // Turns a bypass flag into a number so that switches fit the same table as the other values.
    float flag (bool bypassed) { return bypassed ? 1.0f : 0.0f; }
}

TEST (ParameterApplication, EachValueReachesItsTarget)
{
    using Reader = std::function<float (TheQuorvelProcessor&)>;
    using Expected = std::function<float (float plain)>;
    const Expected same = [] (float v) { return v; };
    const Expected percent = [] (float v) { return v / 100.0f; };
    // A switch is stored as "enabled" but read back as "bypassed", so the expectation is inverted:
    // 0 gives 1.
    const Expected switchedOff = [] (float v) { return v >= 0.5f ? 0.0f : 1.0f; };

    // The explicit reference return types matter: a plain lambda would return a copy, and the
    // readers would not look at the live objects.
    auto chainOf = [] (TheQuorvelProcessor& p) -> EffectChain& { return Inspector::chain (p); };
    auto distortionOf = [chainOf] (TheQuorvelProcessor& p) -> DistortionProcessor& { return chainOf (p).get<EffectChainStage::distortion>(); };
    auto bandsOf = [chainOf] (TheQuorvelProcessor& p) -> MultiBandProcessor& { return chainOf (p).get<EffectChainStage::multiBand>(); };

    // Values that are stored as they are get a tolerance of zero; those that pass through a
    // decibel or mixing calculation get a small one.
    struct Row { const char* id; float value; Reader read; Expected expected; float tolerance; };

    // multiBandFreq appears twice because one parameter has to reach the cutoff of both band
    // filters. The keyword template is needed where p has a deduced type.
    const Row rows[] = {
        { "inputGain", 7.0f, [=] (auto& p) { return chainOf (p).template get<EffectChainStage::driveGain>().getGainDecibels(); }, same, 1e-4f },
        { "outputGain", -13.0f, [=] (auto& p) { return chainOf (p).template get<EffectChainStage::outputGain>().getGainDecibels(); }, same, 1e-4f },
        { "inputGainUi", 3.0f, [] (auto& p) { return Inspector::uiInputGain (p).getGainDecibels(); }, same, 1e-4f },
        { "outputGainUi", -7.0f, [] (auto& p) { return Inspector::uiOutputGain (p).getGainDecibels(); }, same, 1e-4f },
        { "mix", 30.0f, [] (auto& p) { return wetProportion (Inspector::dryWetMixer (p)); }, percent, 1e-5f },
        { "biasEnabled", 0.0f, [=] (auto& p) { return flag (chainOf (p).template isBypassed<EffectChainStage::bias>()); }, switchedOff, 0.0f },
        { "bias", -0.5f, [=] (auto& p) { return chainOf (p).template get<EffectChainStage::bias>().getBias(); }, same, 0.0f },
        { "distortionEnabled", 0.0f, [=] (auto& p) { return flag (chainOf (p).template isBypassed<EffectChainStage::distortion>()); }, switchedOff, 0.0f },
        { "distortionType", 1.0f, [=] (auto& p) { return (float) distortionOf (p).waveShaperIndex; }, same, 0.0f },
        { "distortionInGain", -9.0f, [=] (auto& p) { return distortionOf (p).inGain.getGainDecibels(); }, same, 1e-4f },
        { "distortionLowpass", 3000.0f, [=] (auto& p) { return distortionOf (p).postLowPass.getCutoffFrequency(); }, same, 0.0f },
        { "distortionHighpass", 400.0f, [=] (auto& p) { return distortionOf (p).preHighPass.getCutoffFrequency(); }, same, 0.0f },
        { "distortionCompGain", 5.0f, [=] (auto& p) { return distortionOf (p).compGain.getGainDecibels(); }, same, 1e-4f },
        { "distortionMix", 25.0f, [=] (auto& p) { return wetProportion (distortionOf (p).mixer); }, percent, 1e-4f },
        { "distortionOversampler", 5.0f, [=] (auto& p) { return (float) distortionOf (p).oversamplerIndex; }, same, 0.0f },
        { "multiBandEnabled", 0.0f, [=] (auto& p) { return flag (chainOf (p).template isBypassed<EffectChainStage::multiBand>()); }, switchedOff, 0.0f },
        { "multiBandFreq", 1200.0f, [=] (auto& p) { return bandsOf (p).lowPass.getCutoffFrequency(); }, same, 0.0f },
        { "multiBandFreq", 1200.0f, [=] (auto& p) { return bandsOf (p).highPass.getCutoffFrequency(); }, same, 0.0f },
        { "multiBandLowVolume", -12.0f, [=] (auto& p) { return bandsOf (p).lowGain.getGainDecibels(); }, same, 1e-4f },
        { "multiBandHighVolume", 8.0f, [=] (auto& p) { return bandsOf (p).highGain.getGainDecibels(); }, same, 1e-4f },
        { "ladderEnabled", 0.0f, [=] (auto& p) { return flag (chainOf (p).template isBypassed<EffectChainStage::ladder>()); }, switchedOff, 0.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        // A new processor for each row keeps one row's change from influencing the next.
        TheQuorvelProcessor processor;
        ProcessorHarness::prepare (processor, sampleRate, blockSize);
        auto& parameter = parameterById (processor, row.id);

        ProcessorHarness::setPlain (parameter, row.value);
        // The parameter's range may round the value, so the expectation is built from what was
        // actually stored.
        const auto plain = plainValue (parameter);
        ASSERT_NEAR (plain, row.value, 1e-3f);
        // Before the update the target must still differ. This shows that the change is not
        // applied early and that the row's value is not simply the default.
        EXPECT_GT (std::abs (row.read (processor) - row.expected (plain)), row.tolerance);

        Inspector::updateParameters (processor);
        EXPECT_NEAR (row.read (processor), row.expected (plain), row.tolerance);
    }
}

TEST (ParameterApplication, LadderTakesCutoffResonanceDriveAndModeByName)
{
    using Mode = juce::dsp::LadderFilterMode;
    // The percentage and decibel columns go into the parameters; the last two columns are the
    // values that the filter should end up with.
    struct Row { int choice; Mode mode; float resonancePercent; float driveDb; float resonance; float drive; };

    // Resonance is a percentage, so 40 becomes 0.4. Drive is converted as a voltage ratio, so 20
    // dB becomes 10 and 40 dB becomes 100.
    const Row rows[] = {
        { 0, Mode::LPF12, 100.0f, 0.0f, 1.0f, 1.0f },
        { 1, Mode::LPF24, 40.0f, 4.42f, 0.4f, juce::Decibels::decibelsToGain (4.42f) },
        { 2, Mode::HPF12, 100.0f, 0.0f, 1.0f, 1.0f },
        { 3, Mode::HPF24, 0.0f, 40.0f, 0.0f, 100.0f },
        { 4, Mode::BPF12, 100.0f, 0.0f, 1.0f, 1.0f },
        { 5, Mode::BPF24, 70.0f, 20.0f, 0.7f, 10.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.choice);
        TheQuorvelProcessor processor;
        prepareWithoutFade (processor, sampleRate, 512);
        auto& ladderParameters = processor.getParameterSet().ladder;
        ProcessorHarness::setPlain (*ladderParameters.ladderMode, (float) row.choice);
        ProcessorHarness::setPlain (*ladderParameters.ladderCutoff, 2000.0f);
        ProcessorHarness::setPlain (*ladderParameters.ladderResonance, row.resonancePercent);
        ProcessorHarness::setPlain (*ladderParameters.ladderDrive, row.driveDb);
        Inspector::updateParameters (processor);

        auto& ladder = Inspector::chain (processor).get<EffectChainStage::ladder>();
        // Clears the filter memory and ends the smoothing of cutoff and resonance, so that the
        // block starts from the same point as in the reference.
        ladder.reset();

        // The ladder does not expose its settings here, so they are checked by sound: a separately
        // configured filter must give the same output for the same noise.
        juce::dsp::LadderFilter<float> reference;
        reference.prepare ({ sampleRate, 512, 2 });
        reference.setMode (row.mode);
        // Read back from the parameter, not written as 2000, so that rounding in its range affects
        // both filters alike.
        reference.setCutoffFrequencyHz (ladderParameters.ladderCutoff->get());
        reference.setResonance (ladderParameters.ladderResonance->get() / 100.0f);
        reference.setDrive (row.drive);
        // Comes after the settings, so the reference does not glide toward them during the
        // comparison.
        reference.reset();
        EXPECT_NEAR (ladderParameters.ladderResonance->get() / 100.0f, row.resonance, 1e-6f);

        auto viaEngine = noise (2, 512, 0.5f);
        auto viaReference = viaEngine;
        juce::dsp::AudioBlock<float> engineBlock (viaEngine), referenceBlock (viaReference);
        ladder.process (juce::dsp::ProcessContextReplacing<float> (engineBlock));
        reference.process (juce::dsp::ProcessContextReplacing<float> (referenceBlock));
        EXPECT_LT (ProcessorHarness::maxAbsDifference (viaEngine, viaReference), 1e-6f);
    }
}

TEST (ParameterApplication, SwitchesAtExactlyHalfAreOn)
{
    struct Row { const char* id; std::function<bool (EffectChain&)> bypassed; };
    const Row rows[] = {
        { "biasEnabled", [] (EffectChain& c) { return c.isBypassed<EffectChainStage::bias>(); } },
        { "multiBandEnabled", [] (EffectChain& c) { return c.isBypassed<EffectChainStage::multiBand>(); } },
        { "distortionEnabled", [] (EffectChain& c) { return c.isBypassed<EffectChainStage::distortion>(); } },
        { "ladderEnabled", [] (EffectChain& c) { return c.isBypassed<EffectChainStage::ladder>(); } },
    };

    // Comparisons with NaN are false, so a test for "at least 0.5" treats it as off.
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    TheQuorvelProcessor processor;
    ProcessorHarness::prepare (processor, sampleRate, blockSize);
    auto& chain = Inspector::chain (processor);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        auto& parameter = parameterById (processor, row.id);

        // Ends with 1.0 so that each stage is on again afterwards; the check of the main switch
        // below needs a chain that really changes the signal.
        for (const auto& [value, on] : { std::pair { 0.5f, true }, std::pair { 0.4999f, false }, std::pair { nan, false }, std::pair { 1.0f, true } })
        {
            parameter.setValueNotifyingHost (value);
            Inspector::updateParameters (processor);
            EXPECT_EQ (row.bypassed (chain), ! on) << "at " << value;
            // The two gain stages have no switch, so no toggle may bypass them.
            EXPECT_FALSE (chain.isBypassed<EffectChainStage::driveGain>());
            EXPECT_FALSE (chain.isBypassed<EffectChainStage::outputGain>());
        }
    }

    auto& enabled = *processor.getParameterSet().main.pluginEnabled;

    // No explicit update is made here: process itself must notice the switch. Off means that the
    // buffer comes back bit for bit.
    for (const auto& [value, on] : { std::pair { 0.5f, true }, std::pair { 0.4999f, false }, std::pair { nan, false } })
    {
        enabled.setValueNotifyingHost (value);
        auto buffer = noise (2, blockSize, 0.5f);
        const auto copy = buffer;
        process (processor, buffer);
        EXPECT_EQ (! bitIdentical (buffer, copy), on) << "at " << value;
    }
}

TEST (ParameterApplication, TwoBandSwitchOffGivesUnityBandsAndOnFadesThemIn)
{
    TheQuorvelProcessor processor;
    prepareWithoutFade (processor, sampleRate, blockSize);
    auto& bands = Inspector::chain (processor).get<EffectChainStage::multiBand>();
    auto& enabled = *processor.getParameterSet().multiBand.multiBandEnabled;

    enabled.setValueNotifyingHost (0.0f);
    Inspector::updateParameters (processor);
    EXPECT_TRUE (Inspector::chain (processor).isBypassed<EffectChainStage::multiBand>());
    // The getters report the target of a gain, so unity is visible at once although the ramp
    // toward it may still be running.
    EXPECT_EQ (bands.lowGain.getGainLinear(), 1.0f);
    EXPECT_EQ (bands.highGain.getGainLinear(), 1.0f);

    // 2880 samples outlast the ramp of 2400. The stage is bypassed meanwhile, so its gains have to
    // move on even then.
    auto buffer = noise (2, 6 * blockSize, 0.3f);
    ProcessorHarness::processInBlocks (processor, buffer, blockSize);
    EXPECT_FALSE (bands.lowGain.isSmoothing());

    enabled.setValueNotifyingHost (1.0f);
    Inspector::updateParameters (processor);
    EXPECT_FALSE (Inspector::chain (processor).isBypassed<EffectChainStage::multiBand>());
    // The target is back at the parameter's value at once, while the gain itself starts from unity
    // and fades there.
    EXPECT_NEAR (bands.lowGain.getGainDecibels(), -25.0f, 1e-4f);
    EXPECT_TRUE (bands.lowGain.isSmoothing());

    // One sample short of the ramp: after 2399 samples it must still be running, and the single
    // sample that follows must end it. This fixes the length at exactly 2400.
    auto ramp = noise (2, 2400 - 1, 0.3f);
    process (processor, ramp);
    EXPECT_TRUE (bands.lowGain.isSmoothing());
    auto last = noise (2, 1, 0.3f);
    process (processor, last);
    EXPECT_FALSE (bands.lowGain.isSmoothing());
    EXPECT_FALSE (bands.highGain.isSmoothing());
}

TEST (ParameterApplication, OversamplingChangeRepreparesOnceAndDropsThatBlocksDryPart)
{
    ProcessorCountingPreparations processor;
    ProcessorHarness::prepare (processor, sampleRate, blockSize);
    // One harness call leads to two preparations on a processor that was never reset. After an
    // earlier reset it leads to one, as the last test shows.
    EXPECT_EQ (processor.preparations, 2);

    // With a fully dry mix the output equals the input, so a lost dry part shows up as plain
    // silence.
    ProcessorHarness::setPlain (*processor.getParameterSet().main.mix, 0.0f);
    Inspector::updateParameters (processor);
    // Ends the mixer's ramp, since the next block has to be dry from its first sample.
    processor.reset();

    auto dryOnly = noise (2, blockSize, 0.5f, 1);
    auto copy = dryOnly;
    process (processor, dryOnly);
    ASSERT_TRUE (bitIdentical (dryOnly, copy));
    // Establishes that the meter shows a real level, so that the fall to -100 further down means
    // something.
    ASSERT_GT (processor.getPeakLevel (0), -20.0f);

    ProcessorHarness::setPlain (*processor.getParameterSet().distortion.distortionOversampler, 5.0f);
    flushToTree (processor);
    // Makes sure that the change is still pending, so the preparation counted below happens inside
    // process.
    ASSERT_TRUE (Inspector::needsUpdate (processor));

    auto changed = noise (2, blockSize, 0.5f, 2);
    process (processor, changed);
    EXPECT_EQ (processor.preparations, 3);
    EXPECT_EQ (Inspector::chain (processor).get<EffectChainStage::distortion>().oversamplerIndex, 5);
    // Preparing again in the middle of the block discards the dry samples already held for it. As
    // the mix has no wet part, nothing is left to hear.
    EXPECT_EQ (changed.getMagnitude (0, blockSize), 0.0f);
    // The new preparation also puts the input meters back to silence.
    EXPECT_EQ (processor.getRmsLevelLeft (0), -100.0f);
    EXPECT_EQ (processor.getRmsLevelRight (0), -100.0f);
    EXPECT_EQ (processor.getPeakLevel (0), -100.0f);

    // Raises the update flag again, but without a new oversampling choice. The blocks below must
    // then pass through intact, with no further preparation.
    ProcessorHarness::setPlain (*processor.getParameterSet().bias.bias, 0.3f);
    flushToTree (processor);

    for (int block = 0; block < 3; ++block)
    {
        auto next = noise (2, blockSize, 0.5f, 3 + block);
        copy = next;
        process (processor, next);
        EXPECT_TRUE (bitIdentical (next, copy));
    }

    EXPECT_EQ (processor.preparations, 3);
}

TEST (ParameterApplication, FirstPreparationFadesInOverFiftyMillisecondsALaterOneDoesNot)
{
    constexpr int rampLength = 2400;
    TheQuorvelProcessor first, later;
    ProcessorHarness::prepare (first, sampleRate, blockSize);
    prepareWithoutFade (later, sampleRate, blockSize);

    for (auto* gain : { &Inspector::uiInputGain (first), &Inspector::uiOutputGain (first),
                        &Inspector::chain (first).get<EffectChainStage::driveGain>(),
                        &Inspector::chain (first).get<EffectChainStage::outputGain>() })
        EXPECT_TRUE (gain->isSmoothing());

    EXPECT_FALSE (Inspector::uiInputGain (later).isSmoothing());
    EXPECT_FALSE (Inspector::chain (later).get<EffectChainStage::driveGain>().isSmoothing());

    // One sample less than the ramp, so the fade of the first processor is still running when it
    // is checked.
    auto a = ProcessorHarness::makeSine (2, rampLength - 1, sampleRate);
    auto b = a;
    process (first, a);
    process (later, b);

    // 120 of 2400 samples are a twentieth of the fade, so a linear ramp has reached at most 0.05
    // by then. That is where the factor in the next comparison comes from.
    const auto rmsOfStart = [] (const juce::AudioBuffer<float>& buffer) { return buffer.getRMSLevel (0, 0, 120); };
    EXPECT_LT (rmsOfStart (a), 0.05f * rmsOfStart (b));
    // Confirms that the processor without a fade has a clear signal at the start, so the
    // comparison is not between two near-silent buffers.
    EXPECT_GT (rmsOfStart (b), 0.05f);
    EXPECT_TRUE (Inspector::uiInputGain (first).isSmoothing());

    // The 2400th sample, with which the ramps have to be complete.
    auto one = ProcessorHarness::makeSine (2, 1, sampleRate);
    process (first, one);
    EXPECT_FALSE (Inspector::uiInputGain (first).isSmoothing());
    EXPECT_FALSE (Inspector::chain (first).get<EffectChainStage::outputGain>().isSmoothing());
}

TEST (ParameterApplication, HostChangeAppliesAtTheNextBlockAndTheTreeCopyRaisesTheFlagAgain)
{
    TheQuorvelProcessor processor;
    prepareWithoutFade (processor, sampleRate, blockSize);
    auto buffer = noise (2, blockSize, 0.2f);
    process (processor, buffer);

    ProcessorHarness::setPlain (*processor.getParameterSet().main.outputGainUi, -6.0f);
    process (processor, buffer);
    // The block has used up the flag set by the host change, without help from the tree's timer.
    EXPECT_FALSE (Inspector::needsUpdate (processor));
    EXPECT_NEAR (Inspector::uiOutputGain (processor).getGainDecibels(), -6.0f, 1e-4f);

    // Now the timer gets to run and copies the value into the tree, which raises the flag a second
    // time. The extra update must leave the gain unchanged.
    ProcessorHarness::flushMessages (300);
    EXPECT_TRUE (Inspector::needsUpdate (processor));
    process (processor, buffer);
    EXPECT_FALSE (Inspector::needsUpdate (processor));
    EXPECT_NEAR (Inspector::uiOutputGain (processor).getGainDecibels(), -6.0f, 1e-4f);
}

TEST (ParameterApplication, EmptyBlockAppliesPendingChanges)
{
    ProcessorCountingPreparations processor;
    prepareWithoutFade (processor, sampleRate, blockSize);
    // Taken after both initial preparations, so the check below counts just the one caused by the
    // empty block.
    const auto preparations = processor.preparations;

    ProcessorHarness::setPlain (*processor.getParameterSet().main.outputGainUi, -6.0f);
    // Together with the gain this covers both kinds of change: one that just sets a target and one
    // that needs a new preparation.
    ProcessorHarness::setPlain (*processor.getParameterSet().distortion.distortionOversampler, 0.0f);
    flushToTree (processor);

    juce::AudioBuffer<float> empty (2, 0);
    // Pending changes must be handled even though there is nothing to process, or they would wait
    // for the next block that has samples.
    process (processor, empty);
    EXPECT_FALSE (Inspector::needsUpdate (processor));
    EXPECT_EQ (processor.preparations, preparations + 1);
    EXPECT_NEAR (Inspector::uiOutputGain (processor).getGainDecibels(), -6.0f, 1e-4f);
}

TEST (ParameterApplication, ResetBeforeAnyPreparationPreparesNothing)
{
    // A host's scanner may stop processing on an instance it never prepared.
    ProcessorCountingPreparations processor;
    processor.reset();
    EXPECT_EQ (processor.preparations, 0);
    // Without a preparation there is nothing to rebuild, yet the oversampling index has to read 1
    // already at this point.
    EXPECT_EQ (Inspector::chain (processor).get<EffectChainStage::distortion>().oversamplerIndex, 1);

    ProcessorHarness::prepare (processor, sampleRate, blockSize);
    EXPECT_EQ (processor.preparations, 1);

    auto buffer = noise (2, 8 * blockSize, 0.5f);
    ProcessorHarness::processInBlocks (processor, buffer, blockSize);
    EXPECT_TRUE (ProcessorHarness::allFinite (buffer));
    // Looks at both channels from sample 1920 on, when the opening fade of 2400 samples is at
    // least 80 % done, so a working processor must be audible.
    EXPECT_GT (buffer.getMagnitude (0, 4 * blockSize, 4 * blockSize), 0.01f);
}
