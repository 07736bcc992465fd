#include "engine/TheQuorvelAudioProcessor.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <random>
#include <thread>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    constexpr int rounds = 400;
    constexpr float valueTolerance = 1.0e-5f;

    struct SavedState
    {
        juce::MemoryBlock block;
        std::vector<float> values;
    };

    // What a parameter stands at, as the parameter tree saves it: a switch or choice snapped to its steps.
    std::vector<float> valuesOf (juce::AudioProcessor& processor)
    {
        std::vector<float> values;

        for (auto* parameter : processor.getParameters())
        {
            const auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*parameter);
            values.push_back (ranged.convertTo0to1 (ranged.convertFrom0to1 (ranged.getValue())));
        }

        return values;
    }

    bool sameValues (const std::vector<float>& a, const std::vector<float>& b)
    {
        if (a.size() != b.size())
            return false;

        for (size_t i = 0; i < a.size(); ++i)
            if (std::abs (a[i] - b[i]) > valueTolerance)
                return false;

        return true;
    }

    // The host's audio thread: one block after another, without pause, under the callback lock as JUCE's
    // VST3 client takes it.
    struct AudioThread
    {
        juce::AudioProcessor& processor;
        std::atomic<bool> stop { false };
        std::atomic<bool> sawNonFiniteOutput { false };
        std::atomic<std::int64_t> blocks { 0 };
        std::thread thread { [this] { run(); } };

        void run()
        {
            const auto sine = ProcessorHarness::makeSine (2, blockSize, sampleRate, 330.0f, 0.7f);
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;

            while (! stop)
            {
                buffer.makeCopyOf (sine, true);

                {
                    const juce::ScopedLock lock (processor.getCallbackLock());
                    processor.processBlock (buffer, midi);
                }

                if (! ProcessorHarness::allFinite (buffer))
                    sawNonFiniteOutput = true;

                ++blocks;
            }
        }

        ~AudioThread()
        {
            stop = true;
            thread.join();
        }
    };

    enum class Window { closed, open };

    void runHostThreads (Window window)
    {
        TheQuorvelAudioProcessor processor;
        ProcessorHarness::prepare (processor, sampleRate, blockSize);

        // An open window, as JUCE's VST3 client shows it: its meters, glow and controls follow the other threads.
        std::unique_ptr<juce::AudioProcessorEditor> editor;

        if (window == Window::open)
        {
            editor.reset (processor.createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);
            editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            editor->setVisible (true);
        }

        std::atomic<bool> hostDone { false };
        std::mutex faultsLock;
        std::vector<std::string> faults;
        int restores = 0;

        const auto addFault = [&] (std::string fault)
        {
            const std::lock_guard<std::mutex> lock (faultsLock);
            faults.push_back (std::move (fault));
        };

        AudioThread audio { processor };

        // The host's own thread: automation of every parameter, saving the state, restoring an earlier one.
        std::thread host ([&]
        {
            std::mt19937 random (2026);
            std::vector<SavedState> saved;
            const auto& parameters = processor.getParameters();

            for (int round = 0; round < rounds; ++round)
            {
                for (int change = 0; change < 4; ++change)
                {
                    auto* parameter = parameters[std::uniform_int_distribution<int> (0, parameters.size() - 1) (random)];
                    parameter->setValueNotifyingHost (std::uniform_real_distribution<float> (0.0f, 1.0f) (random));
                }

                // A host switched off would not process; keep the effect running most of the time.
                if (round % 5 != 0)
                    parameters[0]->setValueNotifyingHost (1.0f);

                SavedState state;
                processor.getStateInformation (state.block);
                state.values = valuesOf (processor);
                saved.push_back (std::move (state));

                const auto& restored = saved[(size_t) std::uniform_int_distribution<int> (0, (int) saved.size() - 1) (random)];
                processor.setStateInformation (restored.block.getData(), (int) restored.block.getSize());
                ++restores;

                if (! sameValues (valuesOf (processor), restored.values))
                    addFault ("round " + std::to_string (round) + ": a restore did not end with the restored values");

                // A host's edits come between its audio blocks, so the window sees many of them.
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
            }

            hostDone = true;
        });

        // The message thread: the parameter tree's timer, and the window if open, run while the others work.
        while (! hostDone)
            ProcessorHarness::flushMessages (5);

        host.join();
        const auto blocksWhileHostRan = audio.blocks.load();
        ProcessorHarness::flushMessages (50);

        if (editor != nullptr)
        {
            processor.editorBeingDeleted (editor.get());
            editor.reset();
        }

        EXPECT_EQ (faults, std::vector<std::string>());
        EXPECT_EQ (restores, rounds);
        EXPECT_FALSE (audio.sawNonFiniteOutput);
        EXPECT_GT (blocksWhileHostRan, 0);
    }
}

TEST (ThreadStress, AudioAutomationAndSavedStatesOnTheirOwnThreadsWhileTheMessageThreadRuns)
{
    runHostThreads (Window::closed);
}

TEST (ThreadStress, AudioAutomationAndSavedStatesOnTheirOwnThreadsWhileTheWindowIsOpen)
{
    runHostThreads (Window::open);
}
