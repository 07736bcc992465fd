#include "benchmarks/ProcessingBenchmarks.h"

#include "benchmarks/BenchmarkNames.h"
#include "benchmarks/StageFloor.h"
#include "support/ProcessorHarness.h"
#include "support/ProcessorInspector.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

namespace
{
    constexpr double warmUpSeconds = 0.2;
    constexpr float noiseAmplitude = 0.25f;

    // One second of stereo noise, handed out block by block, the same for every benchmark.
    class NoiseSource
    {
    public:
        NoiseSource (double sampleRate, float amplitude)
            : noise (2, (int) sampleRate)
        {
            juce::Random random (1);

            for (int channel = 0; channel < noise.getNumChannels(); ++channel)
                for (int i = 0; i < noise.getNumSamples(); ++i)
                    noise.setSample (channel, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
        }

        void copyNextBlock (juce::AudioBuffer<float>& block)
        {
            const auto numSamples = block.getNumSamples();

            if (position + numSamples > noise.getNumSamples())
                position = 0;

            for (int channel = 0; channel < block.getNumChannels(); ++channel)
                block.copyFrom (channel, 0, noise, channel, position, numSamples);

            position += numSamples;
        }

    private:
        juce::AudioBuffer<float> noise;
        int position = 0;
    };

    // A stereo processor at defaults (but for the oversampling choice), prepared as a host does and past
    // its first ramps.
    class RunningProcessor
    {
    public:
        RunningProcessor (double sampleRate, int blockSize, int oversampling = BenchmarkNames::defaultOversampling)
            : buffer (2, blockSize), noise (sampleRate, noiseAmplitude)
        {
            ProcessorHarness::setPlain (*processor.getParameterSet().distortion.distortionOversampler, (float) oversampling);
            ProcessorHarness::prepare (processor, sampleRate, blockSize);

            for (int i = 0; i < (int) std::ceil (warmUpSeconds * sampleRate / blockSize); ++i)
                processNoiseBlock();
        }

        void processNoiseBlock()
        {
            noise.copyNextBlock (buffer);
            processor.processBlock (buffer, midi);
        }

        void processSilentBlock()
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
        }

        TheQuorvelProcessor processor;
        juce::AudioBuffer<float> buffer;
        juce::MidiBuffer midi;
        NoiseSource noise;
    };

    // What the table needs besides the time: blocks and seconds of audio per iteration. The rate counter
    // shows the real-time factor in the console.
    void setAudioCounters (benchmark::State& state, int blocksPerIteration, double audioSecondsPerIteration)
    {
        state.counters["blocks"] = blocksPerIteration;
        state.counters["audioSeconds"] = audioSecondsPerIteration;

        if (audioSecondsPerIteration > 0.0)
            state.counters["xRealTime"] = benchmark::Counter ((double) state.iterations() * audioSecondsPerIteration,
                                                              benchmark::Counter::kIsRate);
    }

    void processBlock (benchmark::State& state, double sampleRate, int blockSize, int oversampling)
    {
        RunningProcessor running (sampleRate, blockSize, oversampling);

        for (auto _ : state)
            running.processNoiseBlock();

        setAudioCounters (state, 1, blockSize / sampleRate);
    }

    struct FloorAtDefaults
    {
        FloorAtDefaults()
            : floor (defaults.getParameterSet()), buffer (2, BenchmarkNames::blockSize),
              noise (BenchmarkNames::rate, noiseAmplitude)
        {
            floor.prepare ({ BenchmarkNames::rate, (juce::uint32) BenchmarkNames::blockSize, 2 });
        }

        void processNoiseBlock()
        {
            noise.copyNextBlock (buffer);
            floor.process (juce::dsp::AudioBlock<float> (buffer));
        }

        TheQuorvelProcessor defaults;
        StageFloor floor;
        juce::AudioBuffer<float> buffer;
        NoiseSource noise;
    };

    void stageFloor (benchmark::State& state)
    {
        FloorAtDefaults floor;

        for (int i = 0; i < (int) std::ceil (warmUpSeconds * BenchmarkNames::rate / BenchmarkNames::blockSize); ++i)
            floor.processNoiseBlock();

        for (auto _ : state)
            floor.processNoiseBlock();

        setAudioCounters (state, 1, BenchmarkNames::blockSize / BenchmarkNames::rate);
    }

    // A second set of values, every one different from the defaults except the oversampling choice.
    void setEveryValue (TheQuorvelProcessor& processor, bool alternative)
    {
        auto* oversampling = processor.getParameterSet().distortion.distortionOversampler;

        for (auto* parameter : processor.getParameters())
        {
            if (parameter == oversampling)
                continue;

            const auto defaultValue = parameter->getDefaultValue();
            const auto steps = parameter->getNumSteps();
            auto otherValue = 0.5f * defaultValue + 0.25f;

            if (steps <= 6)
            {
                const auto index = juce::roundToInt (defaultValue * (float) (steps - 1));
                otherValue = (float) ((index + 1) % steps) / (float) (steps - 1);
            }

            parameter->setValue (alternative ? otherValue : defaultValue);
        }
    }

    // Pausing the timer costs more than an application, so the changed values are written inside the
    // timed loop; the table subtracts what the writes alone cost.
    void parameterApplication (benchmark::State& state, bool everyValueChanged)
    {
        RunningProcessor running (BenchmarkNames::rate, BenchmarkNames::blockSize);
        bool alternative = false;

        for (auto _ : state)
        {
            if (everyValueChanged)
            {
                alternative = ! alternative;
                setEveryValue (running.processor, alternative);
            }

            TheQuorvelProcessorInspector::updateParameters (running.processor);
        }

        setAudioCounters (state, 1, 0.0);
    }

    void parameterWrites (benchmark::State& state)
    {
        RunningProcessor running (BenchmarkNames::rate, BenchmarkNames::blockSize);
        bool alternative = false;

        for (auto _ : state)
        {
            alternative = ! alternative;
            setEveryValue (running.processor, alternative);
            benchmark::ClobberMemory();
        }

        setAudioCounters (state, 1, 0.0);
    }

    // A parameter change reaches the engine through the parameter tree, as its timer writes it on the
    // message thread; both cases pause the timer alike, so they differ only in the change.
    void blockWithChange (benchmark::State& state, bool changed)
    {
        RunningProcessor running (BenchmarkNames::rate, BenchmarkNames::blockSize);
        auto& cutoff = *running.processor.getParameterSet().ladder.ladderCutoff;
        auto node = TheQuorvelProcessorInspector::tree (running.processor).state.getChildWithProperty ("id", cutoff.getParameterID());
        const juce::Identifier valueProperty ("value");
        bool alternative = false;

        for (auto _ : state)
        {
            state.PauseTiming();

            if (changed)
            {
                alternative = ! alternative;
                node.setProperty (valueProperty, alternative ? 4000.0f : 5350.0f, nullptr);
            }

            state.ResumeTiming();
            running.processNoiseBlock();
        }

        setAudioCounters (state, 1, BenchmarkNames::blockSize / BenchmarkNames::rate);
    }

    // A block of loud noise, then silence: the timed part is one second of silence starting at the given
    // second of the tail, so a tail that decays into denormal numbers would show as a growing cost. With
    // the bias stage on, its offset keeps every stage away from zero; with it off, the states decay.
    void silentTail (benchmark::State& state, bool biasOn, int second)
    {
        RunningProcessor running (BenchmarkNames::rate, BenchmarkNames::blockSize);
        NoiseSource loudNoise (BenchmarkNames::rate, 1.0f);
        const auto blocksPerSecond = (int) std::ceil (BenchmarkNames::rate / BenchmarkNames::blockSize);

        if (! biasOn)
        {
            ProcessorHarness::setPlain (*running.processor.getParameterSet().bias.biasEnabled, 0.0f);
            running.processor.reset();
        }

        for (auto _ : state)
        {
            state.PauseTiming();
            loudNoise.copyNextBlock (running.buffer);
            running.processor.processBlock (running.buffer, running.midi);

            for (int i = 0; i < second * blocksPerSecond; ++i)
                running.processSilentBlock();

            state.ResumeTiming();

            for (int i = 0; i < blocksPerSecond; ++i)
                running.processSilentBlock();
        }

        setAudioCounters (state, blocksPerSecond, blocksPerSecond * BenchmarkNames::blockSize / BenchmarkNames::rate);
    }

    void add (const std::string& name, std::function<void (benchmark::State&)> function)
    {
        benchmark::RegisterBenchmark (name.c_str(), [function] (benchmark::State& state) { function (state); })
            ->Unit (benchmark::kMicrosecond);
    }
}

void registerProcessingBenchmarks()
{
    using namespace BenchmarkNames;

    for (int choice = 0; choice < 6; ++choice)
        add (processBlock (rate, blockSize, choice), [choice] (auto& state) { processBlock (state, rate, blockSize, choice); });

    for (const auto otherRate : { 44100.0, 96000.0, 192000.0 })
        add (processBlock (otherRate, blockSize, defaultOversampling),
             [otherRate] (auto& state) { processBlock (state, otherRate, blockSize, defaultOversampling); });

    add (stageFloor(), [] (auto& state) { stageFloor (state); });

    for (const auto otherSize : { 16, 64, 256, 2048 })
        add (processBlock (rate, otherSize, defaultOversampling),
             [otherSize] (auto& state) { processBlock (state, rate, otherSize, defaultOversampling); });

    for (const auto everyValueChanged : { false, true })
        add (parameterApplication (everyValueChanged),
             [everyValueChanged] (auto& state) { parameterApplication (state, everyValueChanged); });

    add (parameterWrites(), [] (auto& state) { parameterWrites (state); });

    for (const auto changed : { false, true })
        add (blockWithChange (changed), [changed] (auto& state) { blockWithChange (state, changed); });

    for (const auto biasOn : { true, false })
        for (const auto second : { 0, tailSeconds - 1 })
            add (silentTail (biasOn, second), [biasOn, second] (auto& state) { silentTail (state, biasOn, second); });
}

float largestDifferenceFromStageFloor()
{
    RunningProcessor plugIn (BenchmarkNames::rate, BenchmarkNames::blockSize);
    FloorAtDefaults floor;
    float largest = 0.0f;
    const auto blocksPerSecond = (int) std::ceil (BenchmarkNames::rate / BenchmarkNames::blockSize);

    // The plug-in has already run its warm-up; the floor catches up on the same noise, then both settle.
    for (int i = 0; i < (int) std::ceil (warmUpSeconds * BenchmarkNames::rate / BenchmarkNames::blockSize); ++i)
        floor.processNoiseBlock();

    for (int i = 0; i < 3 * blocksPerSecond; ++i)
    {
        plugIn.processNoiseBlock();
        floor.processNoiseBlock();

        if (i >= 2 * blocksPerSecond)
            largest = juce::jmax (largest, ProcessorHarness::maxAbsDifference (plugIn.buffer, floor.buffer));
    }

    return largest;
}
