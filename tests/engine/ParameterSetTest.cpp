/*
 * Pins down the processor's parameters as a host and a user meet them: order, identifiers, groups,
 * ranges, defaults, and the conversion between values and text. A static table of 25 rows is the
 * reference for the host's flat list, and a second list checks that the section pointers of the
 * parameter set lead to the same objects at the same positions. Texts and values pass through the
 * normalised 0 to 1 form that the parameters store, except in one test that hands chosen floats
 * straight to the percent formatter. Tests that need a processor build their own, so a value set
 * in one does not reach another.
 */
#include "engine/ParameterText.h"
#include "engine/TheQuorvelProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Decides which JUCE class the parameter is cast to; only the continuous kind also has its
    // skew, interval and symmetry compared.
    enum class Kind { switchParameter, choice, continuous };

    // One expected parameter, in plain units rather than the normalised form: inputGain is listed
    // with a default of 20, which the host sees as (20 + 40) / 80 = 0.75.
    struct ParameterRow
    {
        const char* group;
        const char* id;
        const char* name;
        Kind kind;
        // For a choice, start and end are the first and last index and the default is an index
        // too, so the oversampler's 0 to 5 means six entries and its default 1 is the one shown as
        // 4X.
        float start, end, skew, defaultValue;
        const char* label;
        // The value's text without its unit, which is held apart in label: 20.00 and dB.
        const char* defaultText;
    };

    // The host's flat list, in order.
    const ParameterRow parameterTable[] = {
        { "main", "pluginEnabled", "Enabled", Kind::switchParameter, 0, 1, 1, 1, "", "On" },
        { "main", "inputGain", "Input Hidden", Kind::continuous, -40, 40, 1, 20, "dB", "20.00" },
        { "main", "outputGain", "Output Hidden", Kind::continuous, -40, 40, 1, -4, "dB", "-4.00" },
        { "main", "inputGainUi", "Input", Kind::continuous, -10, 10, 1, 0, "dB", "0.00" },
        { "main", "outputGainUi", "Output", Kind::continuous, -10, 10, 1, 0, "dB", "0.00" },
        { "main", "mix", "Mix", Kind::continuous, 0, 100, 1, 100, "%", "100" },
        { "bias", "biasEnabled", "Bias", Kind::switchParameter, 0, 1, 1, 1, "", "On" },
        { "bias", "bias", "Bias", Kind::continuous, -1, 1, 1, 0.08f, "", "0.0800000" },
        { "distortion", "distortionEnabled", "Distortion", Kind::switchParameter, 0, 1, 1, 1, "", "On" },
        { "distortion", "distortionType", "Waveshaper", Kind::choice, 0, 1, 1, 0, "", "std::tanh" },
        { "distortion", "distortionInGain", "Gain", Kind::continuous, -40, 40, 1, 12, "dB", "12.00" },
        { "distortion", "distortionLowpass", "Post Low-pass", Kind::continuous, 20, 22000, 0.25f, 6295, "Hz", "6295.00" },
        { "distortion", "distortionHighpass", "Pre High-pass", Kind::continuous, 20, 22000, 0.25f, 54, "Hz", "54.00" },
        { "distortion", "distortionCompGain", "Compensate", Kind::continuous, -40, 40, 1, -4, "dB", "-4.00" },
        { "distortion", "distortionMix", "Mix", Kind::continuous, 0, 100, 1, 60, "%", "60" },
        { "distortion", "distortionOversampler", "Oversampling", Kind::choice, 0, 5, 1, 1, "", "4X" },
        { "multiband", "multiBandEnabled", "Multi-band", Kind::switchParameter, 0, 1, 1, 1, "", "On" },
        { "multiband", "multiBandFreq", "Sep. Freq.", Kind::continuous, 20, 22000, 0.25f, 248, "Hz", "248.00" },
        { "multiband", "multiBandLowVolume", "Low volume", Kind::continuous, -40, 40, 1, -25, "dB", "-25.00" },
        { "multiband", "multiBandHighVolume", "High volume", Kind::continuous, -40, 40, 1, 2, "dB", "2.00" },
        { "ladder", "ladderEnabled", "Ladder", Kind::switchParameter, 0, 1, 1, 1, "", "On" },
        { "ladder", "ladderMode", "Mode", Kind::choice, 0, 5, 1, 1, "", "LP24" },
        { "ladder", "ladderCutoff", "Frequency", Kind::continuous, 10, 22000, 0.25f, 5350, "Hz", "5350.00" },
        { "ladder", "ladderResonance", "Resonance", Kind::continuous, 0, 100, 1, 0, "%", "0" },
        { "ladder", "ladderDrive", "Drive", Kind::continuous, 0, 40, 1, 4.42f, "dB", "4.42" },
    };

    // Finds the top-level group that directly holds the parameter, by comparing addresses. Both
    // lookups are non-recursive, so a parameter at the root or inside a nested group gives
    // nullptr, which the caller reports as a failure.
    const juce::AudioProcessorParameterGroup* groupOf (const juce::AudioProcessor& processor,
                                                       const juce::AudioProcessorParameter& parameter)
    {
        for (auto* group : processor.getParameterTree().getSubgroups (false))
            for (auto* member : group->getParameters (false))
                if (member == &parameter)
                    return group;

        return nullptr;
    }
}

TEST (ParameterSet, HostSeesTheTableInOrderWithKindsRangesDefaultsAndTexts)
{
    TheQuorvelProcessor processor;
    const auto& list = processor.getParameters();
    // Has to stop the test on a mismatch, because the loop uses one index for both the list and
    // the table and would run past the table if the list were longer.
    ASSERT_EQ (list.size(), (int) std::size (parameterTable));

    for (int index = 0; index < list.size(); ++index)
    {
        const auto& row = parameterTable[index];
        SCOPED_TRACE (row.id);
        // The host's list holds base-class pointers, while the identifier and the range belong to
        // RangedAudioParameter, so the cast must succeed before anything else can be compared.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (list[index]);
        ASSERT_NE (ranged, nullptr);

        EXPECT_EQ (ranged->getParameterID(), row.id);
        EXPECT_EQ (ranged->getVersionHint(), 1);
        EXPECT_EQ (ranged->getName (100), row.name);
        EXPECT_EQ (ranged->getLabel(), row.label);
        // Nothing has set a value yet, so the current text is the text of the default.
        EXPECT_EQ (ranged->getCurrentValueAsText(), row.defaultText);
        EXPECT_TRUE (ranged->isAutomatable());
        EXPECT_FALSE (ranged->isMetaParameter());

        const auto* group = groupOf (processor, *ranged);
        ASSERT_NE (group, nullptr);
        EXPECT_EQ (group->getID(), row.group);

        const auto& range = ranged->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, row.start);
        EXPECT_FLOAT_EQ (range.end, row.end);
        // The default is held normalised, so it is converted back and compared with a tolerance
        // that grows with the range: 0.0001 for a percentage, about 0.022 for 20 to 22000 Hz.
        EXPECT_NEAR (range.convertFrom0to1 (ranged->getDefaultValue()), row.defaultValue, 1.0e-6f * (row.end - row.start));

        switch (row.kind)
        {
            case Kind::switchParameter: EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (ranged), nullptr); break;
            case Kind::choice:          EXPECT_NE (dynamic_cast<juce::AudioParameterChoice*> (ranged), nullptr); break;
            case Kind::continuous:
                EXPECT_NE (dynamic_cast<juce::AudioProcessorValueTreeState::Parameter*> (ranged), nullptr);
                EXPECT_FLOAT_EQ (range.skew, row.skew);
                // A zero interval means no snapping to steps, so a drive of 4.42 dB is kept as it
                // is.
                EXPECT_FLOAT_EQ (range.interval, 0.0f);
                EXPECT_FALSE (range.symmetricSkew);
                break;
        }
    }
}

TEST (ParameterSet, GroupsHaveTheirNamesAndSeparator)
{
    TheQuorvelProcessor processor;
    const auto groups = processor.getParameterTree().getSubgroups (false);
    // Identifier and display name, in the order of the tree. The two are not derived from each
    // other: multiband is shown as Multi Band.
    const std::pair<const char*, const char*> expected[] = {
        { "main", "Main" }, { "bias", "Bias" }, { "distortion", "Distortion" }, { "multiband", "Multi Band" }, { "ladder", "Ladder" }
    };
    ASSERT_EQ (groups.size(), 5);

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (groups[i]->getID(), expected[i].first);
        EXPECT_EQ (groups[i]->getName(), expected[i].second);
        EXPECT_EQ (groups[i]->getSeparator(), "|");
    }
}

TEST (ParameterSet, SectionsPointAtTheParametersOfTheirIdentifiers)
{
    TheQuorvelProcessor processor;
    auto& set = processor.getParameterSet();
    // The order must follow the host's list, because the position here is also the index into
    // getParameters.
    const std::pair<juce::RangedAudioParameter*, const char*> members[] = {
        { set.main.pluginEnabled, "pluginEnabled" }, { set.main.inputGain, "inputGain" }, { set.main.outputGain, "outputGain" },
        { set.main.inputGainUi, "inputGainUi" }, { set.main.outputGainUi, "outputGainUi" }, { set.main.mix, "mix" },
        { set.bias.biasEnabled, "biasEnabled" }, { set.bias.bias, "bias" },
        { set.distortion.distortionEnabled, "distortionEnabled" }, { set.distortion.distortionType, "distortionType" },
        { set.distortion.distortionInGain, "distortionInGain" }, { set.distortion.distortionLowpass, "distortionLowpass" },
        { set.distortion.distortionHighpass, "distortionHighpass" }, { set.distortion.distortionCompGain, "distortionCompGain" },
        { set.distortion.distortionMix, "distortionMix" }, { set.distortion.distortionOversampler, "distortionOversampler" },
        { set.multiBand.multiBandEnabled, "multiBandEnabled" }, { set.multiBand.multiBandFreq, "multiBandFreq" },
        { set.multiBand.multiBandLowVolume, "multiBandLowVolume" }, { set.multiBand.multiBandHighVolume, "multiBandHighVolume" },
        { set.ladder.ladderEnabled, "ladderEnabled" }, { set.ladder.ladderMode, "ladderMode" }, { set.ladder.ladderCutoff, "ladderCutoff" },
        { set.ladder.ladderResonance, "ladderResonance" }, { set.ladder.ladderDrive, "ladderDrive" },
    };

    for (int i = 0; i < (int) std::size (members); ++i)
    {
        ASSERT_NE (members[i].first, nullptr);
        // Compares addresses, so a section pointer to some other object with the same identifier
        // would still fail.
        EXPECT_EQ (members[i].first, processor.getParameters()[i]);
        EXPECT_EQ (members[i].first->getParameterID(), members[i].second);
    }
}

TEST (ParameterSet, ValueTextsTruncateRoundAndNeverShorten)
{
    TheQuorvelProcessor processor;
    auto& set = processor.getParameterSet();
    // Plain value, length limit and expected text. Percentages drop their fraction (99.9 gives
    // 99), a small negative keeps its sign, and 22000.00 stays whole under a limit of 4. Bias is
    // the row where the limit shows: the table above has 0.0800000, and a limit of 4 leaves 0.08.
    const std::tuple<juce::RangedAudioParameter*, float, int, const char*> cases[] = {
        { set.main.mix, 99.9f, 0, "99" },
        { set.main.mix, 0.99f, 0, "0" },
        { set.main.mix, 100.0f, 0, "100" },
        { set.main.mix, 0.0f, 0, "0" },
        { set.distortion.distortionLowpass, 22000.0f, 4, "22000.00" },
        { set.main.inputGainUi, -0.001f, 0, "-0.00" },
        { set.ladder.ladderDrive, 4.42f, 2, "4.42" },
        { set.bias.bias, 0.08f, 4, "0.08" },
    };

    // The plain value is normalised here and converted back inside the parameter, so each case
    // covers that round trip too: 99.9 goes in as about 0.999 and must still read 99.
    for (const auto& [parameter, plain, maximumLength, text] : cases)
        EXPECT_EQ (parameter->getText (parameter->convertTo0to1 (plain), maximumLength), text) << parameter->getParameterID();
}

// A host sets 53 % as the normalised 0.53, which the parameter holds as 52.999996: a whole percentage shows itself.
TEST (ParameterSet, WholePercentagesSetByAHostShowThemselves)
{
    TheQuorvelProcessor processor;
    auto& set = processor.getParameterSet();

    // The braced list deduces a single element type, so a parameter added here must have the same
    // pointer type as the others.
    for (auto* parameter : { set.main.mix, set.distortion.distortionMix, set.ladder.ladderResonance })
    {
        for (int percent = 0; percent <= 100; ++percent)
        {
            parameter->setValueNotifyingHost ((float) (percent / 100.0));
            EXPECT_EQ (parameter->getCurrentValueAsText(), juce::String (percent)) << parameter->getParameterID();
        }
    }
}

// Within float rounding below a whole number the text is that number; further below, it truncates.
TEST (ParameterSet, PercentTextRoundsOnlyWithinFloatRounding)
{
    // The rounding margin is pinned from both sides: 52.999996 lies about 0.000004 below 53 and
    // becomes 53, while 52.9999 lies 0.0001 below and is cut to 52.
    const std::pair<float, const char*> cases[] = {
        { 52.999996f, "53" }, { 58.999996f, "59" }, { 99.99999f, "100" }, { 52.9999f, "52" },
        { 99.9f, "99" }, { 0.99f, "0" }, { 100.0f, "100" }, { 0.0f, "0" }, { 53.000004f, "53" },
    };

    // Called directly, because the conversion inside a parameter could change the last bits that
    // these cases depend on.
    for (const auto& [value, text] : cases)
        EXPECT_EQ (textFromValueInteger (value, 0), text) << value;
}

TEST (ParameterSet, TypedTextsBecomeValuesWithinTheRange)
{
    TheQuorvelProcessor processor;
    auto& set = processor.getParameterSet();
    // Text without a number counts as zero and is then held to the range: "loud" gives 0 dB on -10
    // to 10, but "abc" gives 20 Hz or 10 Hz, the lowest allowed frequency. Too large a number
    // stops at the end, as 150 does at 100. Choices are matched by their entry's text and expected
    // as an index.
    const std::tuple<juce::RangedAudioParameter*, const char*, float> cases[] = {
        { set.main.inputGainUi, "6 dB", 6.0f },
        { set.main.inputGainUi, "loud", 0.0f },
        { set.main.inputGain, "-12.5", -12.5f },
        { set.distortion.distortionLowpass, "abc", 20.0f },
        { set.ladder.ladderCutoff, "abc", 10.0f },
        { set.main.mix, "150", 100.0f },
        { set.distortion.distortionOversampler, "8X compensated", 5.0f },
        { set.ladder.ladderMode, "HP12", 2.0f },
    };

    for (const auto& [parameter, text, plain] : cases)
        EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getValueForText (text)), plain, 1.0e-4f) << text;
}

TEST (ParameterSet, SkewedRangesPutTheLowEndOnMostOfTheTravel)
{
    TheQuorvelProcessor processor;
    auto& set = processor.getParameterSet();

    // With a skew of 0.25 the position is raised to the power 1 / 0.25 = 4, so the middle gives
    // 0.5^4 = 0.0625 of the span: 20 + 21980 * 0.0625 = 1393.75 Hz, and 10 + 21990 * 0.0625 =
    // 1384.375 Hz for the ladder.
    EXPECT_NEAR (set.distortion.distortionLowpass->convertFrom0to1 (0.5f), 1393.75f, 0.01f);
    EXPECT_NEAR (set.ladder.ladderCutoff->convertFrom0to1 (0.5f), 1384.375f, 0.01f);

    // Positions are rounded to two decimals, hence the tolerance of 0.01. For the low-pass
    // default, (6295 - 20) / 21980 is about 0.285, and its fourth root is about 0.73. Ranges with
    // a skew of 1 are linear: bias gives (0.08 + 1) / 2 = 0.54.
    const std::pair<juce::RangedAudioParameter*, float> defaults[] = {
        { set.distortion.distortionLowpass, 0.73f }, { set.distortion.distortionHighpass, 0.20f },
        { set.multiBand.multiBandFreq, 0.32f }, { set.ladder.ladderCutoff, 0.70f },
        { set.main.inputGain, 0.75f }, { set.bias.bias, 0.54f },
    };

    for (const auto& [parameter, position] : defaults)
        EXPECT_NEAR (parameter->getDefaultValue(), position, 0.01f) << parameter->getParameterID();
}

TEST (ParameterSet, LayoutThatAlreadyHoldsParametersKeepsThemFirst)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // Added before the processor takes the layout over, so it must come out at index 0 and push
    // the processor's own parameters back by one.
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "extra", 1 }, "Extra", 0.0f, 1.0f, 0.5f));
    TheQuorvelProcessor processor (std::move (layout));

    // The 25 parameters of the table plus the extra one.
    ASSERT_EQ (processor.getParameters().size(), 26);
    EXPECT_EQ (dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[0])->getParameterID(), "extra");
    EXPECT_EQ (processor.getParameters()[1], processor.getParameterSet().main.pluginEnabled);
}
