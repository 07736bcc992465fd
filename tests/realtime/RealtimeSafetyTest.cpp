/*
 * Runs processBlock inside a HeapAndLockCounter Scope and expects no allocation, release or lock,
 * over several sample rates, block sizes and channel layouts. One test sends 3000 blocks of
 * varying length through the processor under random automation; the other steps through the
 * switches between six oversampling choices. Both write the parameters first, then call copyState
 * on the parameter tree, then fill the audio. The Scope opens only around the processBlock call,
 * so the work of the test itself is not counted.
 */
#include "realtime/HeapAndLockCounter.h"
#include "support/ProcessorHarness.h"
#include "support/ProcessorInspector.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    struct RealtimeCase
    {
        const char* name;
        double sampleRate;
        int maximumBlockSize;
        int inputChannels, outputChannels;

        juce::AudioChannelSet input() const  { return juce::AudioChannelSet::canonicalChannelSet (inputChannels); }
        juce::AudioChannelSet output() const { return juce::AudioChannelSet::canonicalChannelSet (outputChannels); }
    };

    // GoogleTest prints a parameter through this operator, so a failure shows the name of the
    // case.
    std::ostream& operator<< (std::ostream& stream, const RealtimeCase& c) { return stream << c.name; }

    const RealtimeCase realtimeCases[] = {
        { "Mono44k",            44100.0, 512,  1, 1 },
        { "Stereo44k",          44100.0, 512,  2, 2 },
        { "Mono96k",            96000.0, 1024, 1, 1 },
        { "Stereo96k",          96000.0, 480,  2, 2 },
        { "MonoInStereoOut96k", 96000.0, 256,  1, 2 },
    };

    // Moves every parameter as host automation does: ramps and jumps of the continuous ones, flips of the
    // switches (the footswitch among them) and new choices, each written as a normalised value.
    class RandomAutomation
    {
    public:
        RandomAutomation (TheQuorvelProcessor& processorToDrive, juce::int64 seed)
            : processor (processorToDrive), random (seed)
        {
            auto& set = processor.getParameterSet();

            for (auto* parameter : processor.getParameters())
            {
                auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

                // The two parameters with chances of their own are matched by address first,
                // before the type checks below can claim them.
                if (ranged == set.main.pluginEnabled)
                    lanes.push_back ({ ranged, Kind::footswitch });
                else if (ranged == set.distortion.distortionOversampler)
                    lanes.push_back ({ ranged, Kind::oversampling });
                else if (dynamic_cast<juce::AudioParameterBool*> (ranged) != nullptr)
                    lanes.push_back ({ ranged, Kind::onOff });
                else if (dynamic_cast<juce::AudioParameterChoice*> (ranged) != nullptr)
                    lanes.push_back ({ ranged, Kind::choice });
                else
                    lanes.push_back ({ ranged, Kind::continuous });
            }
        }

        // Writes this block's automation and lets the parameter tree pick it up, as its timer would.
        void advance()
        {
            for (auto& lane : lanes)
                advance (lane);

            TheQuorvelProcessorInspector::tree (processor).copyState();
        }

    private:
        enum class Kind { footswitch, oversampling, onOff, choice, continuous };

        // One parameter and its automation state. Only ramp uses target and blocksLeft; a
        // blocksLeft of 0 means that no ramp is running.
        struct Lane
        {
            juce::RangedAudioParameter* parameter;
            Kind kind;
            float target = 0.0f;
            int blocksLeft = 0;
        };

        void advance (Lane& lane)
        {
            auto& parameter = *lane.parameter;

            switch (lane.kind)
            {
                // The footswitch goes off with a chance of 0.02 per block and back on with 0.2, so
                // it stays on for about 50 blocks and off for about 5. That leaves roughly 270 of
                // 3000 blocks bypassed and enough enabled ones for the floor of 2000 applied
                // blocks.
                case Kind::footswitch:   flipSometimes (parameter, parameter.getValue() >= 0.5f ? 0.02f : 0.2f); break;
                case Kind::onOff:        flipSometimes (parameter, 0.03f); break;
                // Kept rare, about 15 draws in 3000 blocks, because a block that changes the
                // oversampler is left out of the steady counts.
                case Kind::oversampling: chooseSometimes (parameter, 0.005f); break;
                case Kind::choice:       chooseSometimes (parameter, 0.03f); break;
                case Kind::continuous:   ramp (lane); break;
            }
        }

        void flipSometimes (juce::RangedAudioParameter& parameter, float chance)
        {
            if (random.nextFloat() < chance)
                parameter.setValueNotifyingHost (parameter.getValue() >= 0.5f ? 0.0f : 1.0f);
        }

        void chooseSometimes (juce::RangedAudioParameter& parameter, float chance)
        {
            if (random.nextFloat() < chance)
            {
                const auto steps = parameter.getNumSteps();
                // Spreads the choices evenly over 0 to 1: with 6 steps, index 3 becomes 3 / 5 =
                // 0.6. The draw may hit the current choice, which then changes nothing. At least
                // two steps are needed, or the division is by zero.
                parameter.setValueNotifyingHost ((float) random.nextInt (steps) / (float) (steps - 1));
            }
        }

        // A ramp of 1 to 64 blocks towards a random target; a ramp of one block is a jump.
        void ramp (Lane& lane)
        {
            if (lane.blocksLeft == 0)
            {
                // A resting lane starts a new ramp with a chance of one in ten per block, so it
                // rests for about ten blocks between ramps.
                if (random.nextFloat() > 0.1f)
                    return;

                lane.target = random.nextFloat();
                lane.blocksLeft = 1 + random.nextInt (64);
            }

            const auto current = lane.parameter->getValue();
            // Dividing the remaining distance by the remaining blocks gives equal steps that end
            // on the target, apart from the parameter's own rounding: from 0.2 to 0.8 in 3 blocks
            // the values are 0.4, 0.6 and 0.8.
            lane.parameter->setValueNotifyingHost (current + (lane.target - current) / (float) lane.blocksLeft);
            --lane.blocksLeft;
        }

        TheQuorvelProcessor& processor;
        juce::Random random;
        std::vector<Lane> lanes;
    };

    // Mostly full blocks, some shorter, a few empty or longer than promised, with noise, silence or overload.
    int nextBlockLength (juce::Random& random, int maximumBlockSize)
    {
        // One draw decides the kind of block, and the limits are cumulative: 1% empty, 3% too
        // long, 26% of random length up to the maximum and 70% full. For a maximum of 512 the long
        // ones have 513 to 1024 samples, so the caller's buffer must hold twice the maximum.
        const auto pick = random.nextFloat();

        if (pick < 0.01f) return 0;
        if (pick < 0.04f) return maximumBlockSize + 1 + random.nextInt (maximumBlockSize);
        if (pick < 0.30f) return 1 + random.nextInt (maximumBlockSize);
        return maximumBlockSize;
    }

    void fillBlock (juce::Random& random, juce::AudioBuffer<float>& buffer, int numSamples)
    {
        const auto pick = random.nextFloat();
        // A tenth of the blocks are silent, a tenth reach up to 4.0 either way, and the rest stay
        // within 0.5.
        const auto amplitude = pick < 0.1f ? 0.0f : (pick < 0.2f ? 4.0f : 0.5f);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (channel, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
    }

    // Reads the index the distortion stage is running with, not the parameter, so a change shows
    // only once the processor has applied it.
    int oversamplerInUse (TheQuorvelProcessor& processor)
    {
        return TheQuorvelProcessorInspector::chain (processor).get<EffectChainStage::distortion>().oversamplerIndex;
    }

    HeapAndLockCounter::Counts countProcessBlock (TheQuorvelProcessor& processor, juce::AudioBuffer<float>& buffer, int numSamples)
    {
        // This buffer refers to the caller's samples and only sets the length the processor sees,
        // so nothing is copied. It is built, like the MIDI buffer, before the Scope opens, which
        // keeps any allocation of theirs out of the counts.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), numSamples);
        juce::MidiBuffer midi;
        HeapAndLockCounter::Scope scope;
        processor.processBlock (block, midi);
        return scope.counts();
    }

    class ProcessBlockRealtimeSafety : public ::testing::TestWithParam<RealtimeCase> {};
}

TEST_P (ProcessBlockRealtimeSafety, NeverAllocatesNorLocksUnderRandomAutomationAndBypassToggles)
{
    const auto& c = GetParam();
    TheQuorvelProcessor processor;
    ProcessorHarness::prepare (processor, c.sampleRate, c.maximumBlockSize, c.input(), c.output());

    // The seed is fixed for each case, so a failing run can be repeated exactly.
    RandomAutomation automation (processor, 0x5eed + (juce::int64) c.sampleRate + c.inputChannels);
    juce::Random random (42);
    juce::AudioBuffer<float> buffer (juce::jmax (c.inputChannels, c.outputChannels), 2 * c.maximumBlockSize);

    HeapAndLockCounter::Counts steady;
    int appliedBlocks = 0, bypassedBlocks = 0, oversamplingChanges = 0;

    for (int blockIndex = 0; blockIndex < 3000; ++blockIndex)
    {
        automation.advance();
        const auto numSamples = nextBlockLength (random, c.maximumBlockSize);
        fillBlock (random, buffer, numSamples);

        // These three values describe the state the block starts from, so they have to be read
        // before the call, which may change them.
        const auto enabled = processor.getParameterSet().main.pluginEnabled->get();
        const auto pending = TheQuorvelProcessorInspector::needsUpdate (processor);
        const auto oversamplerBefore = oversamplerInUse (processor);

        const auto counts = countProcessBlock (processor, buffer, numSamples);

        // A new oversampling choice re-prepares the processor; those blocks have their own test below.
        if (oversamplerInUse (processor) != oversamplerBefore)
        {
            ++oversamplingChanges;
            continue;
        }

        steady += counts;
        bypassedBlocks += enabled ? 0 : 1;
        // Counts only blocks that ran enabled with an update waiting; a bypassed block with a
        // pending update counts as bypassed alone.
        appliedBlocks += enabled && pending ? 1 : 0;
    }

    EXPECT_EQ (steady.allocations, 0);
    EXPECT_EQ (steady.releases, 0);
    EXPECT_EQ (steady.locks, 0);
    // Assertion reports go into the test's recorded properties and do not fail it.
    RecordProperty ("jucedebugassertions", std::to_string (steady.assertionReports));

    // The run went through parameter application, bypassed blocks and re-preparations.
    EXPECT_GT (appliedBlocks, 2000);
    EXPECT_GT (bypassedBlocks, 0);
    EXPECT_GT (oversamplingChanges, 0);
}

TEST_P (ProcessBlockRealtimeSafety, NewOversamplingChoiceAtTheSameRateAndBlockSizeNeitherAllocatesNorLocks)
{
    const auto& c = GetParam();
    TheQuorvelProcessor processor;
    ProcessorHarness::prepare (processor, c.sampleRate, c.maximumBlockSize, c.input(), c.output());

    auto& oversampling = *processor.getParameterSet().distortion.distortionOversampler;
    juce::Random random (7);
    juce::AudioBuffer<float> buffer (juce::jmax (c.inputChannels, c.outputChannels), c.maximumBlockSize);

    // Sets the choice by its plain index, flushes it into the parameter tree and returns the
    // counts of the first block after that, the one that has to make the switch.
    const auto choose = [&] (int index)
    {
        ProcessorHarness::setPlain (oversampling, (float) index);
        TheQuorvelProcessorInspector::tree (processor).copyState();
        fillBlock (random, buffer, c.maximumBlockSize);
        return countProcessBlock (processor, buffer, c.maximumBlockSize);
    };

    for (int from = 0; from < 6; ++from)
    {
        // Every ordered pair is run, 6 x 5 = 30 switches, so 0 to 5 and 5 to 0 are measured
        // separately.
        for (int to = 0; to < 6; ++to)
        {
            if (from == to)
                continue;

            // This switch only sets the starting point, so its counts are dropped.
            choose (from);
            ASSERT_EQ (oversamplerInUse (processor), from);

            const auto counts = choose (to);
            // Without proof that the switch took place in the measured block, counts of zero would
            // say nothing about it.
            ASSERT_EQ (oversamplerInUse (processor), to);

            SCOPED_TRACE (juce::String (from) + " to " + juce::String (to));
            EXPECT_EQ (counts.allocations, 0);
            EXPECT_EQ (counts.releases, 0);
            EXPECT_EQ (counts.locks, 0);
        }
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so the names in the case
// table have to keep to them.
INSTANTIATE_TEST_SUITE_P (Layouts, ProcessBlockRealtimeSafety, ::testing::ValuesIn (realtimeCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
