/*
 * Opens the plug-in's editor in a real desktop window again and again, first on its own and then
 * while a second thread keeps processing audio. openAndClose does one round on the calling thread:
 * create, show, check the size, stretch, check again, destroy. In the second test the two threads
 * share the plug-in and three atomics.
 */
#include "host/PluginHost.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;

    // Opens the plug-in's view in a window on the desktop, as a host shows it, and closes it again.
    void openAndClose (juce::AudioPluginInstance& plugin)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        editor->setVisible (true);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        ProcessorHarness::flushMessages (100);

        EXPECT_EQ (editor->getWidth(), 850);
        EXPECT_EQ (editor->getHeight(), 600);
        EXPECT_FALSE (editor->isResizable());

        // A host that stretches its frame asks the view first; the view keeps its size.
        editor->setSize (900, 700);
        ProcessorHarness::flushMessages (50);
        // The hosted view is the editor's one child, so the outer frame may be 900 by 700 while
        // the child stays 850 by 600.
        ASSERT_EQ (editor->getNumChildComponents(), 1);
        EXPECT_EQ (editor->getChildComponent (0)->getWidth(), 850);
        EXPECT_EQ (editor->getChildComponent (0)->getHeight(), 600);

        // JUCE expects the processor to hear of the deletion beforehand, so that it stops treating
        // this editor as its active one.
        plugin.editorBeingDeleted (editor.get());
        editor.reset();
        ProcessorHarness::flushMessages (50);
    }
}

TEST (HostEditor, OpensAtItsFixedSizeTenTimes)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    for (int i = 0; i < 10; ++i)
        openAndClose (*plugin);
}

TEST (HostEditor, OpensAndClosesWhileAudioRunsOnAnotherThread)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);
    PluginHost::activate (*plugin, sampleRate, blockSize);

    std::atomic<bool> running { true };
    std::atomic<bool> finite { true };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        auto buffer = ProcessorHarness::makeSine (2, blockSize, sampleRate, 440.0f, 0.5f);
        const auto input = buffer;
        juce::MidiBuffer midi;

        while (running)
        {
            // processBlock overwrites the buffer, so the sine is restored for each block;
            // otherwise output would be fed back in.
            buffer.makeCopyOf (input, true);
            plugin->processBlock (buffer, midi);
            finite = finite && ProcessorHarness::allFinite (buffer);
            ++blocks;
        }
    });

    // A fatal assertion inside openAndClose returns from that helper alone, so the join below is
    // still reached.
    for (int i = 0; i < 10; ++i)
        openAndClose (*plugin);

    running = false;
    audio.join();

    EXPECT_TRUE (finite);
    EXPECT_GT (blocks.load(), 10);
}
