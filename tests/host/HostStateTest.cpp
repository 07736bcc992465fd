/*
 * Checks that a state saved from one plug-in instance carries over to another, in parameter values
 * and in sound. Both tests change values on a source instance, save it with getStateInformation
 * and hand the bytes to a second instance. The first test restores before activation and expects
 * identical output; the second restores between blocks of a running instance and compares it with
 * a third that keeps its defaults.
 */
#include "host/PluginHost.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 256;

    // A recognisable set of values away from the defaults, by position in the host's list.
    const std::pair<int, float> changes[] = {
        { 3, 0.8f }, { 5, 0.7f }, { 7, 0.25f }, { 9, 1.0f }, { 11, 0.4f }, { 13, 0.6f },
        { 15, 0.6f }, { 17, 0.5f }, { 18, 0.3f }, { 21, 0.2f }, { 22, 0.55f }, { 23, 0.35f }, { 24, 0.1f },
    };

    // Renders 5120 samples, about 116 ms, and needs an activated plug-in. A later call carries on
    // from the state the earlier one left in the instance.
    juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin)
    {
        auto buffer = ProcessorHarness::makeSine (2, 20 * blockSize, sampleRate, 330.0f, 0.4f);
        ProcessorHarness::processInBlocks (plugin, buffer, blockSize);
        return buffer;
    }
}

TEST (HostState, SavedProjectReopensWithEveryValueAndTheSameSound)
{
    auto original = PluginHost::load();
    ASSERT_NE (original, nullptr);

    for (const auto& [index, value] : changes)
        original->getParameters()[index]->setValueNotifyingHost (value);

    ProcessorHarness::flushMessages (700);
    juce::MemoryBlock saved;
    original->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 9u);

    auto reopened = PluginHost::load();
    ASSERT_NE (reopened, nullptr);
    reopened->setStateInformation (saved.getData(), (int) saved.getSize());
    ProcessorHarness::flushMessages (300);

    // Compares against what the original reports, not against the table above, so rounding to a
    // step does not count as a loss. The parameters left at their defaults are compared too.
    for (int index = 0; index < original->getParameters().size(); ++index)
        EXPECT_FLOAT_EQ (reopened->getParameters()[index]->getValue(), original->getParameters()[index]->getValue())
            << original->getParameters()[index]->getName (64);

    // Both are activated only now, with equal settings, so they start rendering from the same
    // point and the outputs can be required to match exactly.
    PluginHost::activate (*original, sampleRate, blockSize);
    PluginHost::activate (*reopened, sampleRate, blockSize);
    const auto expected = render (*original);
    const auto restored = render (*reopened);

    EXPECT_TRUE (ProcessorHarness::allFinite (restored));
    EXPECT_EQ (ProcessorHarness::maxAbsDifference (expected, restored), 0.0f);
}

TEST (HostState, StateRestoredWhileProcessingReachesTheSoundAtTheNextBlock)
{
    auto source = PluginHost::load();
    auto target = PluginHost::load();
    auto reference = PluginHost::load();
    ASSERT_TRUE (source != nullptr && target != nullptr && reference != nullptr);

    source->getParameters()[4]->setValueNotifyingHost (0.0f); // output trim at -10 dB
    ProcessorHarness::flushMessages (700);
    juce::MemoryBlock saved;
    source->getStateInformation (saved);

    PluginHost::activate (*target, sampleRate, blockSize);
    PluginHost::activate (*reference, sampleRate, blockSize);
    // The output is dropped; these runs put both instances in mid-stream before the state arrives.
    render (*target);
    render (*reference);

    target->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_FLOAT_EQ (target->getParameters()[4]->getValue(), 0.0f);

    // A block lasts 256 / 44100 s = 5.8 ms, about 12 % of the glide. On a straight line from 1 to
    // 0.316 (-10 dB) the gain is then near 0.92, below the limit of 0.95.
    auto quieter = ProcessorHarness::makeSine (2, blockSize, sampleRate, 330.0f, 0.4f);
    auto louder = quieter;
    ProcessorHarness::processInBlocks (*target, quieter, blockSize);
    ProcessorHarness::processInBlocks (*reference, louder, blockSize);

    // The trim glides over 0.05 s, so one block in it has fallen by some 8 %.
    EXPECT_LT (quieter.getMagnitude (0, blockSize - 32, 32), 0.95f * louder.getMagnitude (0, blockSize - 32, 32));
}
