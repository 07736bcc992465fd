/*
 * Compares the plug-in's parameters, as a VST3 host sees them, with a table of expected
 * identifiers, names, units and default texts. The first test walks the table by position, while
 * later ones look parameters up through PluginHost::hostIdOf, which turns the plug-in's own id
 * into the one the host knows. The remaining tests cover grouping, conversion between text and
 * value, and the channel layouts on offer. Each test loads the plug-in for itself.
 */
#include "host/PluginHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    struct HostRow
    {
        // The plug-in's own id, not the host's; it goes through hostIdOf before a comparison or
        // lookup.
        const char* id;
        const char* name;
        const char* unit;
        const char* text;
    };

    // What a host's generic view lists, in order, with the defaults' texts.
    const HostRow hostTable[] = {
        { "pluginEnabled", "Enabled", "", "On" },
        { "inputGain", "Input Hidden", "dB", "20.00" },
        { "outputGain", "Output Hidden", "dB", "-4.00" },
        { "inputGainUi", "Input", "dB", "0.00" },
        { "outputGainUi", "Output", "dB", "0.00" },
        { "mix", "Mix", "%", "100" },
        { "biasEnabled", "Bias", "", "On" },
        { "bias", "Bias", "", "0.0800000" },
        { "distortionEnabled", "Distortion", "", "On" },
        { "distortionType", "Waveshaper", "", "std::tanh" },
        { "distortionInGain", "Gain", "dB", "12.00" },
        { "distortionLowpass", "Post Low-pass", "Hz", "6295.00" },
        { "distortionHighpass", "Pre High-pass", "Hz", "54.00" },
        { "distortionCompGain", "Compensate", "dB", "-4.00" },
        { "distortionMix", "Mix", "%", "60" },
        { "distortionOversampler", "Oversampling", "", "4X" },
        { "multiBandEnabled", "Multi-band", "", "On" },
        { "multiBandFreq", "Sep. Freq.", "Hz", "248.00" },
        { "multiBandLowVolume", "Low volume", "dB", "-25.00" },
        { "multiBandHighVolume", "High volume", "dB", "2.00" },
        { "ladderEnabled", "Ladder", "", "On" },
        { "ladderMode", "Mode", "", "LP24" },
        { "ladderCutoff", "Frequency", "Hz", "5350.00" },
        { "ladderResonance", "Resonance", "%", "0" },
        { "ladderDrive", "Drive", "dB", "4.42" },
    };
}

TEST (HostParameters, GenericViewListsTheParametersThenBypass)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);
    const auto& parameters = plugin->getParameters();
    // The extra parameter is the bypass: 25 rows and one more make 26. A wrong count ends the test
    // here, before the indexing below.
    ASSERT_EQ (parameters.size(), (int) std::size (hostTable) + 1);

    for (int index = 0; index < (int) std::size (hostTable); ++index)
    {
        const auto& row = hostTable[index];
        SCOPED_TRACE (row.id);
        auto* parameter = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[index]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getParameterID(), PluginHost::hostIdOf (row.id));
        EXPECT_EQ (parameter->getName (128), row.name);
        EXPECT_EQ (parameter->getLabel(), row.unit);
        EXPECT_EQ (parameter->getCurrentValueAsText(), row.text);
        EXPECT_TRUE (parameter->isAutomatable());
    }

    // The expected number is JUCE's string hash of the id: 109 * 31 * 31 + 105 * 31 + 120 = 108124
    // for the letters m, i and x. Writing it out pins the identifiers to a known value.
    EXPECT_EQ (PluginHost::hostIdOf ("mix"), "108124");

    auto* bypass = parameters.getLast();
    EXPECT_EQ (bypass->getName (128), "Bypass");
    EXPECT_FLOAT_EQ (bypass->getValue(), 0.0f);
}

TEST (HostParameters, UnitsGroupTheParametersByName)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);
    // Passing false asks for the top level alone, without nested groups. The expected counts add
    // up to 25, the rows of hostTable and one less than the parameters in the first test.
    const auto groups = plugin->getParameterTree().getSubgroups (false);
    const std::pair<const char*, int> expected[] = { { "Main", 6 }, { "Bias", 2 }, { "Distortion", 8 }, { "Multi Band", 4 }, { "Ladder", 5 } };
    ASSERT_EQ (groups.size(), 5);

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (groups[i]->getName(), expected[i].first);
        EXPECT_EQ (groups[i]->getParameters (false).size(), expected[i].second) << expected[i].first;
    }
}

TEST (HostParameters, TextsTravelBothWaysThroughTheHost)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);
    auto* lowpass = PluginHost::parameterNamed (*plugin, PluginHost::hostIdOf ("distortionLowpass"));
    auto* mix = PluginHost::parameterNamed (*plugin, PluginHost::hostIdOf ("mix"));
    auto* oversampling = PluginHost::parameterNamed (*plugin, PluginHost::hostIdOf ("distortionOversampler"));
    ASSERT_TRUE (lowpass != nullptr && mix != nullptr && oversampling != nullptr);

    EXPECT_EQ (lowpass->getText (1.0f, 64), "22000.00");
    // The mix text is cut to whole percent, not rounded: 99.9 shows 99. The limit of 8 characters
    // plays no part, as two are used.
    EXPECT_EQ (mix->getText (mix->getValueForText ("99.9"), 8), "99");
    EXPECT_EQ (oversampling->getText (oversampling->getValueForText ("8X compensated"), 32), "8X compensated");
}

// What a host's generic view shows must be what typing that text in gives back. The bias shows JUCE's seven
// decimals, whose last digit may come back one off.
TEST (HostParameters, EveryShownTextTypedBackShowsItself)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);
    constexpr int maximumLength = 128;
    const auto biasId = PluginHost::hostIdOf ("bias");

    for (const auto& row : hostTable)
    {
        auto* parameter = PluginHost::parameterNamed (*plugin, PluginHost::hostIdOf (row.id));
        ASSERT_NE (parameter, nullptr);
        const auto isBias = PluginHost::hostIdOf (row.id) == biasId;
        int mismatches = 0;

        // 201 evenly spaced points cover the range from 0 to 1 in steps of 0.005, both ends
        // included.
        for (int point = 0; point <= 200; ++point)
        {
            const auto shown = parameter->getText ((float) point / 200.0f, maximumLength);
            // The texts are compared, not the values, because a shown text is already rounded and
            // may not restore the exact value.
            const auto shownAgain = parameter->getText (parameter->getValueForText (shown), maximumLength);
            // The last shown digit of the bias is worth 1e-7, so a bound of 1.5e-7 admits a
            // difference of one digit and rejects two.
            const auto same = isBias ? std::abs (shown.getDoubleValue() - shownAgain.getDoubleValue()) < 1.5e-7 : shown == shownAgain;

            // The count rises at each mismatch, but only the first three are printed, so a broken
            // parameter does not flood the log; the total is checked after the loop.
            if (! same && ++mismatches <= 3)
                ADD_FAILURE() << row.id << " at " << point << "/200 shows \"" << shown << "\", typed back shows \"" << shownAgain << '"';
        }

        EXPECT_EQ (mismatches, 0) << row.id;
    }
}

TEST (HostLayouts, AcceptsMonoOrStereoOutputWithAnyEnabledInput)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);
    using Set = juce::AudioChannelSet;

    // A VST3 host switches a bus off by deactivating it, not through a layout, so disabled buses are not asked here.

    const struct
    {
        // The output decides: mono and stereo pass with the inputs listed beside them, even 5.1,
        // while a 5.1 or LCR output is refused.
        Set input, output;
        bool accepted;
    } cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), true },
        { Set::create5point1(), Set::stereo(), true },
        { Set::stereo(), Set::create5point1(), false },
        { Set::stereo(), Set::createLCR(), false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), c.accepted)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }
}
