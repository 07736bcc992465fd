/*
 * Checks the fixed answers the processor gives a host about bus layouts, programs, name, tail,
 * MIDI, latency and editor, and that it leaves a double precision block alone. Apart from that
 * last test, the processor is asked straight after construction, without being prepared, so these
 * answers must not depend on preparation. Layout questions go through a small helper that builds a
 * layout with one input and one output bus, the same bus counts the processor has.
 */
#include "engine/TheQuorvelProcessor.h"

#include <gtest/gtest.h>

namespace
{
    using Set = juce::AudioChannelSet;

    // The text in what only labels a failure; accepted is the answer expected for the pair of
    // sets.
    struct LayoutCase { const char* what; Set input; Set output; bool accepted; };

    // A disabled set is still added as a bus. JUCE turns down a layout whose bus counts differ
    // from the processor's, so leaving it out would test the count and not the disabled bus.
    juce::AudioProcessor::BusesLayout layoutOf (const Set& input, const Set& output)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (input);
        layout.outputBuses.add (output);
        return layout;
    }
}

TEST (ProcessorAnswers, AcceptsAnyEnabledInputWithMonoOrStereoOutput)
{
    // The input only has to be enabled, whatever its channel count, while the output must be
    // exactly the mono or stereo set. Two discrete channels are refused although their number
    // matches stereo, because the set is compared and not its size.
    const LayoutCase cases[] = {
        { "mono to mono", Set::mono(), Set::mono(), true },
        { "stereo to stereo", Set::stereo(), Set::stereo(), true },
        { "mono to stereo", Set::mono(), Set::stereo(), true },
        { "stereo to mono", Set::stereo(), Set::mono(), true },
        { "six channels to stereo", Set::create5point1(), Set::stereo(), true },
        { "six discrete channels to mono", Set::discreteChannels (6), Set::mono(), true },
        { "stereo to six channels", Set::stereo(), Set::create5point1(), false },
        { "disabled input", Set::disabled(), Set::stereo(), false },
        { "disabled output", Set::stereo(), Set::disabled(), false },
        { "both disabled", Set::disabled(), Set::disabled(), false },
        { "three-channel output", Set::stereo(), Set::createLCR(), false },
        { "two discrete output channels", Set::stereo(), Set::discreteChannels (2), false },
    };

    TheQuorvelProcessor processor;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layoutOf (c.input, c.output)), c.accepted);
    }
}

TEST (ProcessorAnswers, BusesAreOneMonoInAndOneMonoOutByDefault)
{
    TheQuorvelProcessor processor;
    // Both counts must hold before going on, since getBus returns a null pointer for an index that
    // does not exist.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "In");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Out");
    EXPECT_EQ (processor.getBus (true, 0)->getCurrentLayout(), Set::mono());
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), Set::mono());
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabledByDefault());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabledByDefault());
}

TEST (ProcessorAnswers, OneProgramNamedNoneThatCannotBeChanged)
{
    TheQuorvelProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // Indices 5 and -1 lie outside the single program; they too must give its name and leave
    // program 0 selected.
    for (const int index : { 0, 1, 5, -1 })
    {
        SCOPED_TRACE (index);
        EXPECT_EQ (processor.getProgramName (index), "None");
        processor.setCurrentProgram (index);
        EXPECT_EQ (processor.getCurrentProgram(), 0);
    }

    processor.changeProgramName (0, "Other");
    EXPECT_EQ (processor.getProgramName (0), "None");
}

TEST (ProcessorAnswers, NameTailMidiLatencyAndEditor)
{
    TheQuorvelProcessor engine;
    EXPECT_EQ (engine.getName(), "The Quorvel");
    EXPECT_EQ (engine.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (engine.acceptsMidi());
    EXPECT_FALSE (engine.producesMidi());
    EXPECT_FALSE (engine.isMidiEffect());
    EXPECT_EQ (engine.getLatencySamples(), 0);
    EXPECT_FALSE (engine.supportsDoublePrecisionProcessing());
    EXPECT_EQ (engine.getBypassParameter(), nullptr);
    EXPECT_FALSE (engine.hasEditor());
    // Has to agree with hasEditor above: no editor is promised, so none is created.
    EXPECT_EQ (engine.createEditor(), nullptr);
}

TEST (ProcessorAnswers, DoublePrecisionBlockIsLeftAlone)
{
    TheQuorvelProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 64);
    processor.prepareToPlay (48000.0, 64);

    juce::AudioBuffer<double> buffer (1, 64);
    // A new AudioBuffer does not clear its samples, so without this the peak check below could
    // read leftover values.
    buffer.clear();
    buffer.setSample (0, 3, 0.5);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    EXPECT_EQ (buffer.getSample (0, 3), 0.5);
    // The peak over the block is still the one sample that was set, so nothing louder was written
    // elsewhere.
    EXPECT_EQ (buffer.getMagnitude (0, 0, 64), 0.5);
}
