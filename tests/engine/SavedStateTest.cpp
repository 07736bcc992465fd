/*
 * Checks how the processor saves its parameters into a block of bytes and restores them, including
 * damaged, oversized and unusual blocks. A block is four magic bytes, a little-endian text length,
 * one line of XML and a closing zero; helpers here build and read that format on their own, so
 * tests can put any text or length into it. Most tests save or build a block, restore it into a
 * fresh processor and compare parameter values. The last ones follow a restore into the signal
 * chain, where an update flag raised by the restore is cleared by the next processed block or by
 * preparation.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

using namespace EngineTestSupport;

namespace
{
    // In the host's order. A position here is also the index into defaultValues and into the
    // processor's parameter list, so the three must change together.
    const char* const parameterIds[] = {
        "pluginEnabled", "inputGain", "outputGain", "inputGainUi", "outputGainUi", "mix",
        "biasEnabled", "bias",
        "distortionEnabled", "distortionType", "distortionInGain", "distortionLowpass", "distortionHighpass",
        "distortionCompGain", "distortionMix", "distortionOversampler",
        "multiBandEnabled", "multiBandFreq", "multiBandLowVolume", "multiBandHighVolume",
        "ladderEnabled", "ladderMode", "ladderCutoff", "ladderResonance", "ladderDrive",
    };

    // Plain values, with choices given as an index: the oversampler's 1 and the ladder mode's 1
    // are positions in their lists.
    const float defaultValues[] = { 1, 20, -4, 0, 0, 100, 1, 0.08f, 1, 0, 12, 6295, 54, -4, 60, 1,
                                    1, 248, -25, 2, 1, 1, 5350, 0, 4.42f };

    // The index must lie within the processor's list, because the result of the cast is
    // dereferenced at once.
    juce::RangedAudioParameter& parameter (TheQuorvelProcessor& processor, int index)
    {
        return *dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
    }

    // Moves every parameter to a plain value away from its default.
    void setNonDefaultValues (TheQuorvelProcessor& processor)
    {
        for (int index = 0; index < processor.getParameters().size(); ++index)
        {
            auto& p = parameter (processor, index);
            const auto isSwitch = dynamic_cast<juce::AudioParameterBool*> (&p) != nullptr;
            // Each value jumps to the other side of the middle, so it cannot stay where it was:
            // mix goes from 1.0 to 0.25 and a switch from on to off. It starts from the current
            // value and not the default, so call it once on a fresh processor; a second call would
            // take inputGain from 0.25 back to 0.75, its default.
            p.setValueNotifyingHost (p.getValue() > 0.5f ? (isSwitch ? 0.0f : 0.25f) : (isSwitch ? 1.0f : 0.75f));
        }
    }

    std::vector<float> normalisedValues (TheQuorvelProcessor& processor)
    {
        std::vector<float> values;

        for (auto* p : processor.getParameters())
            values.push_back (p->getValue());

        return values;
    }

    juce::MemoryBlock saveState (TheQuorvelProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    void restore (TheQuorvelProcessor& processor, const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    // Writes the lowest byte first whatever the machine's own byte order: 0x7fffffff becomes ff ff
    // ff 7f. The block must already reach four bytes past the offset.
    void writeLittleEndian (juce::MemoryBlock& block, size_t offset, juce::uint32 value)
    {
        for (size_t i = 0; i < 4; ++i)
            static_cast<juce::uint8*> (block.getData())[offset + i] = (juce::uint8) (value >> (8 * i));
    }

    juce::uint32 readLittleEndian (const juce::MemoryBlock& block, size_t offset)
    {
        return juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + offset);
    }

    // A block in the saved format around any text, with the count the text needs.
    juce::MemoryBlock blockAround (const std::string& text)
    {
        // Eight header bytes, the text and one closing zero, which comes from the zero-filled
        // allocation. The text "abc" gives 12 bytes with a count of 3, as the count leaves the
        // zero out.
        juce::MemoryBlock block (8 + text.size() + 1, true);
        std::memcpy (block.getData(), "VC2!", 4);
        writeLittleEndian (block, 4, (juce::uint32) text.size());
        std::memcpy (static_cast<char*> (block.getData()) + 8, text.data(), text.size());
        return block;
    }

    // Trusts the stored count, so it is only for blocks whose count matches their text.
    std::string textOf (const juce::MemoryBlock& block)
    {
        return std::string (static_cast<const char*> (block.getData()) + 8, readLittleEndian (block, 4));
    }

    // A state block saved by a processor whose values all differ from the defaults.
    juce::MemoryBlock nonDefaultBlock()
    {
        TheQuorvelProcessor source;
        setNonDefaultValues (source);
        return saveState (source);
    }

    // Keeps the space between declaration and root that saved blocks have, so the text stays on
    // one line.
    std::string stateText (const std::string& root, const std::string& children)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + root + ">" + children + "</" + root + ">";
    }
}

TEST (SavedState, BlockHoldsMagicCountOneLineXmlAndTrailingZero)
{
    TheQuorvelProcessor processor;
    const auto block = saveState (processor);
    // Nine bytes are the header and the closing zero alone; stopping here keeps the reads below
    // inside the block.
    ASSERT_GT (block.getSize(), 9u);

    const auto* bytes = static_cast<const char*> (block.getData());
    EXPECT_EQ (std::string (bytes, 4), "VC2!");
    // The same four bytes read as a number: V, C, 2 and ! are 56, 43, 32 and 21 in hexadecimal,
    // and the first is the lowest.
    EXPECT_EQ (readLittleEndian (block, 0), 0x21324356u);
    EXPECT_EQ (readLittleEndian (block, 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = textOf (block);
    EXPECT_EQ (text.find ('\0'), std::string::npos);
    EXPECT_EQ (text.find ('\n'), std::string::npos);
    EXPECT_EQ (text.find ('\r'), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <state>", 0), 0u);

    const auto xml = juce::parseXML (juce::String (text));
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("state"));
    EXPECT_EQ (xml->getNumAttributes(), 0);
    ASSERT_EQ (xml->getNumChildElements(), (int) std::size (parameterIds));

    // JUCE's parameter tree creates the children in the order of its identifier map.
    juce::StringArray savedIds;

    for (const auto* child : xml->getChildIterator())
    {
        const auto id = child->getStringAttribute ("id");
        SCOPED_TRACE (id);
        savedIds.add (id);
        EXPECT_TRUE (child->hasTagName ("PARAM"));
        ASSERT_EQ (child->getNumAttributes(), 2);
        EXPECT_EQ (child->getAttributeName (0), "id");
        EXPECT_EQ (child->getAttributeName (1), "value");
        EXPECT_EQ (child->getNumChildElements(), 0);

        const auto index = std::distance (std::begin (parameterIds),
                                          std::find_if (std::begin (parameterIds), std::end (parameterIds),
                                                        [&] (const char* known) { return id == known; }));
        // An unknown id leaves the search at the end, index 25, and must stop the test before
        // defaultValues is read past its end.
        ASSERT_LT (index, (std::ptrdiff_t) std::size (parameterIds));
        // The tolerance grows with the value: 0.00001 around 0, about 0.063 around 6295.
        EXPECT_NEAR (child->getDoubleAttribute ("value"), defaultValues[index], 1e-5 * (1.0 + std::abs (defaultValues[index])));
    }

    // The sort is case-sensitive. Together with the known ids, the count of 25 and the check for
    // duplicates below, this shows that every parameter is saved exactly once.
    auto sortedIds = savedIds;
    sortedIds.sort (false);
    EXPECT_EQ (savedIds, sortedIds);
    savedIds.removeDuplicates (false);
    EXPECT_EQ (savedIds.size(), (int) std::size (parameterIds));
}

TEST (SavedState, SaveChangeRestoreBringsEveryParameterBack)
{
    TheQuorvelProcessor processor;
    const auto defaults = saveState (processor);
    const auto defaultValuesBefore = normalisedValues (processor);

    setNonDefaultValues (processor);
    const auto changed = saveState (processor);
    const auto changedValues = normalisedValues (processor);
    // If the two sets of values were equal, the restores below would prove nothing.
    ASSERT_NE (changedValues, defaultValuesBefore);

    // Each restore starts from the other state, so one that did nothing would be noticed in either
    // direction.
    restore (processor, defaults);
    const auto restoredDefaults = normalisedValues (processor);

    restore (processor, changed);
    const auto restoredChanged = normalisedValues (processor);

    for (size_t index = 0; index < std::size (parameterIds); ++index)
    {
        SCOPED_TRACE (parameterIds[index]);
        EXPECT_NEAR (restoredDefaults[index], defaultValuesBefore[index], 1e-6f);
        EXPECT_NEAR (restoredChanged[index], changedValues[index], 1e-6f);
    }
}

TEST (SavedState, RejectedBlocksChangeNothing)
{
    const auto good = nonDefaultBlock();
    const auto count = readLittleEndian (good, 4);

    {
        // Shows that the undamaged block does change a processor, so the rejections below come
        // from the damage done to it.
        TheQuorvelProcessor control;
        const auto before = normalisedValues (control);
        restore (control, good);
        ASSERT_NE (normalisedValues (control), before);
    }

    const auto withCount = [&] (juce::uint32 newCount)
    {
        auto block = good;
        writeLittleEndian (block, 4, newCount);
        return block;
    };

    // Blocks are built by a function when their turn comes, so the 16 MiB one exists only while it
    // is tested. The functions refer to good and withCount, which must outlive the table.
    struct BadBlock { const char* what; std::function<juce::MemoryBlock()> make; };

    // The damage covers the header, the length and the text. Counts with the top bit set are
    // negative as signed 32-bit numbers, unlike 0x7fffffff, which the next test expects to work.
    // In the rows with a value that is not finite, a valid mix of 10 comes first: it must not be
    // applied either, so a block is taken whole or not at all.
    const BadBlock badBlocks[] = {
        { "empty", [] { return juce::MemoryBlock(); } },
        { "one byte", [&] { return juce::MemoryBlock (good.getData(), 1); } },
        { "magic only", [&] { return juce::MemoryBlock (good.getData(), 4); } },
        { "header only, 8 bytes", [&] { return juce::MemoryBlock (good.getData(), 8); } },
        { "wrong magic", [&] { auto b = good; static_cast<char*> (b.getData())[2] = '1'; return b; } },
        { "big-endian magic", [&] { auto b = good; std::memcpy (b.getData(), "!2CV", 4); return b; } },
        { "count 0", [&] { return withCount (0); } },
        { "count with top bit set", [&] { return withCount (count | 0x80000000u); } },
        { "count of all ones", [&] { return withCount (0xffffffffu); } },
        { "text cut inside an element", [&] { return juce::MemoryBlock (good.getData(), 8 + count / 2); } },
        { "count cut inside an element", [&] { return withCount (count / 2); } },
        { "not XML", [] { return blockAround ("these are not the bytes you are looking for"); } },
        { "unclosed root", [] { return blockAround ("<state><PARAM id=\"mix\" value=\"10\"/>"); } },
        { "not-a-number value", [] { return blockAround (stateText ("state", "<PARAM id=\"mix\" value=\"10\"/><PARAM id=\"bias\" value=\"nan\"/>")); } },
        { "infinite value", [] { return blockAround (stateText ("state", "<PARAM id=\"mix\" value=\"10\"/><PARAM id=\"inputGain\" value=\"inf\"/>")); } },
        { "minus infinite value", [] { return blockAround (stateText ("state", "<PARAM id=\"mix\" value=\"10\"/><PARAM id=\"ladderMode\" value=\"-inf\"/>")); } },
        { "value overflowing a double", [] { return blockAround (stateText ("state", "<PARAM id=\"mix\" value=\"10\"/><PARAM id=\"ladderCutoff\" value=\"1e999\"/>")); } },
        { "huge garbage", [] { auto b = blockAround (std::string (16 * 1024 * 1024, 'x')); return b; } },
    };

    for (const auto& bad : badBlocks)
    {
        SCOPED_TRACE (bad.what);
        TheQuorvelProcessor processor;
        ProcessorHarness::prepare (processor, 48000.0, 256);
        // Preparation has to leave the flag clear, or the last check could not tell whether the
        // rejected block raised it.
        ASSERT_FALSE (Inspector::needsUpdate (processor));

        const auto before = normalisedValues (processor);
        const auto block = bad.make();
        processor.setStateInformation (block.getData(), (int) block.getSize());

        // Compared exactly, without tolerance, because a rejected block must not even write a
        // value back.
        EXPECT_EQ (normalisedValues (processor), before);
        // The processor's live state tree must keep its own root as well, not only its values.
        EXPECT_EQ (Inspector::tree (processor).state.getType().toString(), "state");
        EXPECT_FALSE (Inspector::needsUpdate (processor));
    }
}

TEST (SavedState, CountLargerThanTheBlockIsCutToTheBlock)
{
    auto block = nonDefaultBlock();
    TheQuorvelProcessor reference;
    restore (reference, block);

    // The first count is 9 more than the text length, taking in the header and the closing zero;
    // the second is the largest positive signed 32-bit number. Both must give the same values as
    // the correct count in reference.
    for (const auto count : { (juce::uint32) block.getSize(), 0x7fffffffu })
    {
        writeLittleEndian (block, 4, count);
        TheQuorvelProcessor processor;
        restore (processor, block);
        EXPECT_EQ (normalisedValues (processor), normalisedValues (reference));
    }
}

// JUCE 7.0.5's parameter tree gives a parameter missing from the restored tree its default value.
TEST (SavedState, UnknownIdsAreKeptAndMissingParametersTakeTheirDefaults)
{
    TheQuorvelProcessor processor;
    auto& parameters = processor.getParameterSet();
    // Both are moved off their defaults of 20 and 5350, so that their return to them can be seen.
    ProcessorHarness::setPlain (*parameters.main.inputGain, 5.0f);
    ProcessorHarness::setPlain (*parameters.ladder.ladderCutoff, 1000.0f);

    restore (processor, blockAround (stateText ("state", "<PARAM id=\"mix\" value=\"50\"/>"
                                                         "<PARAM id=\"laterFeature\" value=\"3\"/>")));

    EXPECT_FLOAT_EQ (parameters.main.mix->get(), 50.0f);
    EXPECT_FLOAT_EQ (parameters.main.inputGain->get(), 20.0f);
    EXPECT_NEAR (parameters.ladder.ladderCutoff->get(), 5350.0f, 0.01f);

    const auto xml = juce::parseXML (juce::String (textOf (saveState (processor))));
    ASSERT_NE (xml, nullptr);
    // The unknown child must survive into the next save with its value, although no parameter here
    // uses it.
    const auto* kept = xml->getChildByAttribute ("id", "laterFeature");
    ASSERT_NE (kept, nullptr);
    EXPECT_EQ (kept->getDoubleAttribute ("value"), 3.0);
    EXPECT_NE (xml->getChildByAttribute ("id", "inputGain"), nullptr);
}

TEST (SavedState, MissingValueGivesTheDefault)
{
    TheQuorvelProcessor processor;
    auto& parameters = processor.getParameterSet();
    // Away from the defaults of 100 and 6295, so a restore that skipped these children would show.
    ProcessorHarness::setPlain (*parameters.main.mix, 30.0f);
    ProcessorHarness::setPlain (*parameters.distortion.distortionLowpass, 1000.0f);

    restore (processor, blockAround (stateText ("state", "<PARAM id=\"mix\"/><PARAM id=\"distortionLowpass\"/>")));

    EXPECT_FLOAT_EQ (parameters.main.mix->get(), 100.0f);
    EXPECT_NEAR (parameters.distortion.distortionLowpass->get(), 6295.0f, 0.01f);
}

// JUCE's parameter tree takes the last child with a parameter's id, whatever its type; one without a value gives
// the default. The restored values, and what a second save holds, come from that child alone.
TEST (SavedState, RepeatedIdTakesItsLastChild)
{
    // The second row ends without a value, so mix gives its default of 100 and not 35. The third
    // rounds 2.4 to index 2, as a choice holds whole entries. In the last row the later child wins
    // although its tag is not PARAM.
    const std::tuple<const char*, const char*, float> cases[] = {
        { "<PARAM id=\"mix\" value=\"10\"/><PARAM id=\"mix\" value=\"90\"/>", "mix", 90.0f },
        { "<PARAM id=\"mix\" value=\"35\"/><PARAM id=\"mix\"/>", "mix", 100.0f },
        { "<PARAM id=\"distortionOversampler\"/><PARAM id=\"distortionOversampler\" value=\"2.4\"/>", "distortionOversampler", 2.0f },
        { "<PARAM id=\"multiBandFreq\" value=\"693\"/><OTHER id=\"multiBandFreq\" value=\"1000\"/>", "multiBandFreq", 1000.0f },
    };

    for (const auto& [children, id, expected] : cases)
    {
        SCOPED_TRACE (children);
        TheQuorvelProcessor processor;
        // Leaves mix at 25, so the expected 100 must come from the restore and not from a fresh
        // processor's default.
        setNonDefaultValues (processor);
        restore (processor, blockAround (stateText ("state", children)));

        // The id is wrapped in a std::string so that the search compares characters; two plain
        // pointers would be compared by address.
        const auto index = (int) (std::find (std::begin (parameterIds), std::end (parameterIds), std::string (id)) - std::begin (parameterIds));
        EXPECT_NEAR (plainValue (parameter (processor, index)), expected, 0.01f);

        const auto saved = saveState (processor);
        TheQuorvelProcessor second;
        restore (second, saved);
        // Byte for byte equal, so the repeated children give the same result when the saved block
        // is read again.
        EXPECT_EQ (saveState (second), saved);
    }
}

TEST (SavedState, OtherRootNameIsTakenAndUsedByTheNextSave)
{
    TheQuorvelProcessor processor;
    // The root's name is not checked on restore: the values are taken, and the name replaces state
    // in the next save.
    restore (processor, blockAround (stateText ("settings", "<PARAM id=\"mix\" value=\"25\"/><PARAM id=\"ladderMode\" value=\"4\"/>")));

    EXPECT_FLOAT_EQ (processor.getParameterSet().main.mix->get(), 25.0f);
    EXPECT_EQ (processor.getParameterSet().ladder.ladderMode->getIndex(), 4);
    EXPECT_NE (textOf (saveState (processor)).find ("?> <settings>"), std::string::npos);
}

TEST (SavedState, HugeValidBlockIsRestored)
{
    std::string children = "<PARAM id=\"mix\" value=\"40\"/>";

    // About 34 characters a child, so some 3.4 million in all, which also shows that a large block
    // is not refused for its size alone.
    for (int i = 0; i < 100000; ++i)
        children += "<PARAM id=\"extra" + std::to_string (i) + "\" value=\"1\"/>";

    TheQuorvelProcessor processor;
    restore (processor, blockAround (stateText ("state", children)));
    EXPECT_FLOAT_EQ (processor.getParameterSet().main.mix->get(), 40.0f);
}

TEST (SavedState, RestoreWhileProcessingReachesTheSoundAtTheNextBlock)
{
    TheQuorvelProcessor source;
    // Both differ from the defaults of 0 dB and on, so their effect on the running chain can be
    // seen.
    ProcessorHarness::setPlain (*source.getParameterSet().main.inputGainUi, -10.0f);
    ProcessorHarness::setPlain (*source.getParameterSet().ladder.ladderEnabled, 0.0f);
    const auto block = saveState (source);

    TheQuorvelProcessor processor;
    prepareWithoutFade (processor, 48000.0, 256);
    auto audio = noise (2, 256, 0.3f);
    process (processor, audio);
    ASSERT_FALSE (Inspector::needsUpdate (processor));

    restore (processor, block);
    EXPECT_TRUE (Inspector::needsUpdate (processor));
    // The restore only raises the flag; the gain inside the chain keeps its old 0 dB until a block
    // is processed.
    EXPECT_NEAR (Inspector::uiInputGain (processor).getGainDecibels(), 0.0f, 1e-4f);

    // This block takes the new values over and clears the flag, so the sound changes at a block
    // boundary and not during the restore.
    process (processor, audio);
    EXPECT_FALSE (Inspector::needsUpdate (processor));
    EXPECT_NEAR (Inspector::uiInputGain (processor).getGainDecibels(), -10.0f, 1e-4f);
    EXPECT_TRUE (Inspector::chain (processor).isBypassed<EffectChainStage::ladder>());
}

TEST (SavedState, RestoreBeforePreparationIsAppliedByThePreparation)
{
    TheQuorvelProcessor source;
    ProcessorHarness::setPlain (*source.getParameterSet().distortion.distortionHighpass, 300.0f);
    ProcessorHarness::setPlain (*source.getParameterSet().distortion.distortionOversampler, 3.0f);

    TheQuorvelProcessor processor;
    // Restored while still unprepared, so the preparation that follows has to pick the values up
    // without any block being processed.
    restore (processor, saveState (source));
    ProcessorHarness::prepare (processor, 48000.0, 256);

    // Read from the chain itself and not from the parameters, whose defaults are 54 Hz and index
    // 1, so stale settings would show here.
    auto& distortion = Inspector::chain (processor).get<EffectChainStage::distortion>();
    EXPECT_NEAR (distortion.preHighPass.getCutoffFrequency(), 300.0f, 0.01f);
    EXPECT_EQ (distortion.oversamplerIndex, 3);
    EXPECT_FALSE (Inspector::needsUpdate (processor));
}
