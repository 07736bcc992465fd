/*
 * Measures what the plug-in's window costs in two ways: painting it into an image in a timed loop,
 * and leaving it open on the desktop while the message loop runs and a second thread plays audio.
 * Both open the editor through OpenEditor, which owns the processor too, and report an error
 * instead of a figure if no editor of the expected type appears. Results other than the time leave
 * through the state's counters, which the figure table reads by name.
 */
#include "benchmarks/EditorBenchmarks.h"

#include "benchmarks/BenchmarkNames.h"
#include "benchmarks/WindowPaintCounter.h"
#include "editor/TheQuorvelEditorInspector.h"
#include "engine/TheQuorvelAudioProcessor.h"
#include "support/ProcessorHarness.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <thread>

namespace juce
{
    // JUCE's own message-loop step; the public loop functions need modal loops, which the plug-in turns off.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    using Inspect = TheQuorvelEditorInspector;

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    double threadCpuSeconds()
    {
        // This clock advances only while the calling thread runs, so time spent asleep in the
        // message loop adds nothing.
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
    }

    double wallSeconds()
    {
        return std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    // Runs the message loop as a host's does, asleep until the next event, for about the given time.
    void runMessageLoop (double seconds)
    {
        // The deadline is checked between events only, and a dispatch may sleep until one arrives,
        // so the loop can overrun; a caller that needs the real duration has to measure it.
        const auto end = wallSeconds() + seconds;

        while (wallSeconds() < end)
            juce::dispatchNextMessageOnSystemQueue (false);
    }

    void playSine (TheQuorvelAudioProcessor& processor, float rmsDb)
    {
        // The square root of 2 turns an RMS level into a sine's peak, so 0 dB gives about 1.414.
        // The floor of -200 dB keeps an input of -100 dB a tiny signal (gain 0.00001), where
        // JUCE's default floor of -100 dB would make it zero.
        const auto amplitude = juce::Decibels::decibelsToGain (rmsDb, -200.0f) * juce::MathConstants<float>::sqrt2;
        auto sine = ProcessorHarness::makeSine (2, (int) sampleRate, sampleRate, 440.0f, amplitude);
        ProcessorHarness::processInBlocks (processor, sine, blockSize);
    }

    struct OpenEditor
    {
        OpenEditor()
        {
            ProcessorHarness::prepare (processor, sampleRate, blockSize);
            editor.reset (dynamic_cast<TheQuorvelEditor*> (processor.createEditorIfNeeded()));
        }

        // The processor has to forget the editor before the editor is deleted, which happens right
        // after this body: members are destroyed in reverse order, so editor goes before
        // processor.
        ~OpenEditor()
        {
            processor.editorBeingDeleted (editor.get());
        }

        TheQuorvelAudioProcessor processor;
        std::unique_ptr<TheQuorvelEditor> editor;
    };

    // The whole window painted with its children into an image, with the input at a steady level and the
    // glow's timer having followed it.
    void editorRepaint (benchmark::State& state, float inputRmsDb)
    {
        OpenEditor open;

        if (open.editor == nullptr)
        {
            state.SkipWithError ("the processor opened no TheQuorvelEditor");
            return;
        }

        auto& editor = *open.editor;
        playSine (open.processor, inputRmsDb);
        // No message loop runs in this benchmark, so the timer's work is done by hand, once, after
        // the sine.
        Inspect::overlay (editor).timerCallback();

        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

        // The window's first paint fills the buffers that later paints reuse.
        {
            juce::Graphics g (image);
            editor.paintEntireComponent (g, false);
        }

        for (auto _ : state)
        {
            juce::Graphics g (image);
            editor.paintEntireComponent (g, false);
        }

        state.counters["glowAlpha"] = Inspect::overlay (editor).getAlpha();
    }

    // Audio at real-time pace on its own thread, its level sweeping up and down between -45 and 0 dB once
    // every two seconds, so the meters and the glow keep moving.
    class AudioThread
    {
    public:
        explicit AudioThread (juce::AudioProcessor& processorToRun)
            : processor (processorToRun), thread ([this] { run(); })
        {
        }

        ~AudioThread()
        {
            running = false;
            thread.join();
        }

    private:
        void run()
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            const auto blockDuration = std::chrono::duration<double> (blockSize / sampleRate);
            auto due = std::chrono::steady_clock::now();
            double phase = 0.0;
            long long blocks = 0;

            while (running)
            {
                const auto seconds = (double) blocks * blockSize / sampleRate;
                // A triangle running 1, 0, 1 over two seconds: at 0 s the level is -45 dB, at 0.5
                // s -22.5 dB, at 1 s 0 dB.
                const auto sweep = std::abs (std::fmod (seconds, 2.0) - 1.0);
                const auto amplitude = juce::Decibels::decibelsToGain (-45.0 * sweep) * juce::MathConstants<double>::sqrt2;

                for (int i = 0; i < blockSize; ++i)
                {
                    const auto sample = (float) (amplitude * std::sin (phase));
                    buffer.setSample (0, i, sample);
                    buffer.setSample (1, i, sample);
                    phase = std::fmod (phase + juce::MathConstants<double>::twoPi * 440.0 / sampleRate, juce::MathConstants<double>::twoPi);
                }

                processor.processBlock (buffer, midi);
                ++blocks;
                // Deadlines add up from the start rather than from each wake-up, so a late block
                // shortens the next sleep and the average pace stays at real time.
                due += std::chrono::duration_cast<std::chrono::steady_clock::duration> (blockDuration);
                std::this_thread::sleep_until (due);
            }
        }

        juce::AudioProcessor& processor;
        std::atomic<bool> running { true };
        // Must stay the last member: the thread starts as soon as it is initialised, and run()
        // reads running and processor at once.
        std::thread thread;
    };

    // The window open on the desktop with the meters' and the glow's timers running and audio playing:
    // the CPU time of the message thread, which does all of the window's work, per second of wall time.
    void editorOnDesktop (benchmark::State& state)
    {
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        {
            state.SkipWithError ("no display; run under tools/with-display.sh");
            return;
        }

        OpenEditor open;

        if (open.editor == nullptr)
        {
            state.SkipWithError ("the processor opened no TheQuorvelEditor");
            return;
        }

        auto& editor = *open.editor;
        auto& overlay = Inspect::overlay (editor);
        float lowestAlpha = 1.0f;
        float highestAlpha = 0.0f;
        WindowPaintCounter counter (editor.getLocalBounds(), [&]
        {
            lowestAlpha = juce::jmin (lowestAlpha, overlay.getAlpha());
            highestAlpha = juce::jmax (highestAlpha, overlay.getAlpha());
        });

        editor.setLookAndFeel (&counter);
        editor.setVisible (true);
        editor.addToDesktop (juce::ComponentPeer::windowHasTitleBar);

        {
            // The inner scope joins the audio thread before the window is taken down and the
            // processor destroyed.
            AudioThread audio (open.processor);
            runMessageLoop (0.5);

            for (auto _ : state)
            {
                counter.resetCounts();
                // The range starts inverted, so the first opacity seen sets both ends; if none is
                // seen it stays at 1 and 0.
                lowestAlpha = 1.0f;
                highestAlpha = 0.0f;

                const auto wallStart = wallSeconds();
                const auto cpuStart = threadCpuSeconds();
                runMessageLoop (BenchmarkNames::editorSeconds);
                const auto cpu = threadCpuSeconds() - cpuStart;
                const auto wall = wallSeconds() - wallStart;

                state.SetIterationTime (wall);
                state.counters["cpuPercent"] = 100.0 * cpu / wall;
                state.counters["paintsPerSecond"] = counter.paints / wall;
                state.counters["wholeWindowPaintsPerSecond"] = counter.wholeWindowPaints / wall;
                state.counters["lowestAlpha"] = lowestAlpha;
                state.counters["highestAlpha"] = highestAlpha;
            }
        }

        editor.removeFromDesktop();
        // The counter is destroyed before the editor, so the editor must let go of it first.
        editor.setLookAndFeel (nullptr);
    }
}

void registerEditorBenchmarks()
{
    using namespace BenchmarkNames;

    // The one-argument editorRepaint is the name function from BenchmarkNames, the two-argument
    // one the benchmark above.
    for (const auto glow : { Glow::invisible, Glow::half, Glow::full })
        benchmark::RegisterBenchmark (editorRepaint (glow).c_str(), [glow] (benchmark::State& state)
                                      { editorRepaint (state, glowInputRmsDb (glow)); })
            ->Unit (benchmark::kMicrosecond);

    // A single iteration already lasts editorSeconds, so the library is kept from repeating it to
    // fill its usual minimum time.
    benchmark::RegisterBenchmark (editorOnDesktop().c_str(), [] (benchmark::State& state) { editorOnDesktop (state); })
        ->Iterations (1)
        ->UseManualTime()
        ->Unit (benchmark::kMillisecond);
}
