/*
 * Drives one processor through a random session that its seed fully determines. The session is cut
 * into segments, each with a new layout, maximum block size and signal, while parameter changes
 * and host bypass toggles come at random gaps. The run loop keeps time in samples, starts whatever
 * is due before each block, then has the block generated, processed, checked for non-finite values
 * and folded into a hash. The random decisions come from one generator in a fixed order, so adding
 * or moving a draw changes the rest of the run for a given seed.
 */
#include "SoakRun.h"

#include "engine/TheQuorvelProcessor.h"
#include "support/ProcessorHarness.h"

#include <cmath>
#include <cstring>
#include <random>

namespace
{
    constexpr double segmentSeconds = 4.0;
    constexpr double longestAutomationGapSeconds = 0.05;
    constexpr double longestBypassGapSeconds = 1.0;
    // 441 is the one size here that is not a power of two.
    const int maximumBlockSizes[] = { 16, 32, 64, 128, 441, 512, 1024, 2048, 4096 };

    struct Layout
    {
        juce::AudioChannelSet input, output;
    };

    const Layout layouts[] = {
        { juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono() },
        { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo() },
        { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() },
    };

    enum class Signal { sine, sweep, noise, silence, bursts };

    // The test signal: finite throughout, up to 12 dB over full scale.
    struct SignalSource
    {
        Signal kind = Signal::sine;
        float amplitude = 0.5f;
        double phase = 0.0, frequency = 440.0;
        std::minstd_rand noise;

        float next (double sampleRate)
        {
            // The phase is in radians and runs on across segments; sine, sweep and bursts all read
            // it.
            phase += juce::MathConstants<double>::twoPi * frequency / sampleRate;

            switch (kind)
            {
                case Signal::sine:    return amplitude * (float) std::sin (phase);
                // The frequency grows by a constant factor per sample, about 2.6 times per second
                // at 48 kHz, and starts again at 20 Hz once it reaches 45% of the sample rate.
                case Signal::sweep:   frequency = frequency < 0.45 * sampleRate ? frequency * 1.00002 : 20.0;
                                      return amplitude * (float) std::sin (phase);
                case Signal::noise:   return amplitude * ((float) noise() / (float) std::minstd_rand::max() * 2.0f - 1.0f);
                case Signal::silence: return 0.0f;
                // Sounds for the first 4 of every 40 radians: a phase of 43 leaves 3 and is heard,
                // a phase of 45 leaves 5 and is silent.
                case Signal::bursts:  return std::fmod (phase, 40.0) < 4.0 ? amplitude * (float) std::sin (phase) : 0.0f;
            }

            return 0.0f;
        }
    };

    struct Soak
    {
        explicit Soak (const SoakRun& runSettings) : settings (runSettings) {}

        // Held by reference, so the settings must outlive this object. It has to stay declared
        // above random, whose initialiser reads the seed from it, because members are initialised
        // in order of declaration.
        const SoakRun& settings;
        std::mt19937 random { settings.seed };
        TheQuorvelProcessor processor;
        SignalSource source;
        SoakRun::Result result;
        juce::MidiBuffer midi;
        bool hostBypass = false;
        std::uint64_t hash = 1469598103934665603ull;

        // Both ends are included, which is why callers pass a size minus one for an index.
        int uniform (int lowest, int highest) { return std::uniform_int_distribution<int> (lowest, highest) (random); }
        bool chance (double probability) { return std::bernoulli_distribution (probability) (random); }

        void startSegment()
        {
            const auto& layout = layouts[uniform (0, (int) std::size (layouts) - 1)];
            const auto maximumBlockSize = maximumBlockSizes[uniform (0, (int) std::size (maximumBlockSizes) - 1)];

            // The processor is kept for the whole run and only prepared anew, so whatever survives
            // a prepare carries over between segments.
            processor.releaseResources();
            ProcessorHarness::prepare (processor, settings.sampleRate, maximumBlockSize, layout.input, layout.output);

            // The cast relies on Signal having exactly the values 0 to 4; a new kind is drawn only
            // if the upper bound grows with it.
            source.kind = (Signal) uniform (0, 4);
            source.amplitude = std::uniform_real_distribution<float> (0.0f, 4.0f) (random);
            source.frequency = std::uniform_real_distribution<double> (20.0, 0.45 * settings.sampleRate) (random);
            source.noise.seed (random());
        }

        // A host automating parameters: a few of the 25 at a time, the switches on more often than off.
        void automate()
        {
            auto& parameters = processor.getParameters();

            // One to three draws; the same parameter can come up twice, and then the later value
            // stands.
            for (int changes = uniform (1, 3); changes > 0; --changes)
            {
                auto* parameter = parameters[uniform (0, parameters.size() - 1)];
                const auto isSwitch = dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
                const auto value = isSwitch ? (chance (0.8) ? 1.0f : 0.0f)
                                            : std::uniform_real_distribution<float> (0.0f, 1.0f) (random);

                if (parameter == processor.getParameterSet().distortion.distortionOversampler
                    && parameter->getValue() != value)
                    ++result.oversamplingChanges;

                parameter->setValueNotifyingHost (value);
            }

            // The parameter tree copies the changes into its value tree, which raises the engine's update flag.
            processor.getStateInformation (savedState);
        }

        bool processBlock()
        {
            const auto maximumBlockSize = processor.getBlockSize();
            // One block in fifty is longer than the processor was prepared for, up to three times
            // the maximum: 513 to 1536 samples for 512. The others run from empty to the maximum.
            const auto numSamples = chance (0.02) ? uniform (maximumBlockSize + 1, 3 * maximumBlockSize)
                                                  : uniform (0, maximumBlockSize);
            // JUCE processes in place, so the buffer needs the larger of the two channel counts.
            // With mono in and stereo out that is two, and the second channel goes in silent.
            const auto numChannels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());

            buffer.setSize (numChannels, numSamples, false, false, true);
            // setSize is told to reuse its memory without clearing it, so the output of the
            // previous block would still be there.
            buffer.clear();

            for (int i = 0; i < numSamples; ++i)
            {
                const auto sample = source.next (settings.sampleRate);

                for (int channel = 0; channel < processor.getTotalNumInputChannels(); ++channel)
                    buffer.setSample (channel, i, channel == 0 ? sample : -0.7f * sample);
            }

            if (hostBypass)
            {
                processor.processBlockBypassed (buffer, midi);
                ++result.hostBypassedBlocks;
            }
            else
            {
                // Read before the call, so it describes the state the block starts with. Blocks
                // the host bypasses are not counted here, even if the switch is off.
                result.switchedOffBlocks += processor.getParameterSet().main.pluginEnabled->get() ? 0 : 1;
                processor.processBlock (buffer, midi);
            }

            result.blocksAboveMaximum += numSamples > maximumBlockSize ? 1 : 0;
            ++result.blocks;

            for (int channel = 0; channel < numChannels; ++channel)
            {
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto sample = buffer.getSample (channel, i);

                    if (! std::isfinite (sample))
                        return false;

                    // The hash takes the exact bits of each sample, so two runs match only if
                    // their outputs are bit-identical; even 0.0 and -0.0 differ. The
                    // multiplication wraps modulo 2^64 and makes the order of the samples matter.
                    std::uint32_t bits;
                    std::memcpy (&bits, &sample, sizeof (bits));
                    hash = (hash ^ bits) * 1099511628211ull;
                }
            }

            // The levels are checked on their own, as a level can turn non-finite while the output
            // samples stay finite.
            for (int direction = 0; direction < 2; ++direction)
                if (! std::isfinite (processor.getRmsLevelLeft (direction)) || ! std::isfinite (processor.getRmsLevelRight (direction))
                    || ! std::isfinite (processor.getPeakLevel (direction)))
                    return false;

            return true;
        }

        std::int64_t randomGap (double longestSeconds)
        {
            // The gap is in samples and at least 1, so an event is never due again at the position
            // where it was just handled. At 48 kHz, 0.05 s gives 1 to 2400.
            return uniform (1, juce::jmax (1, (int) (longestSeconds * settings.sampleRate)));
        }

        SoakRun::Result run()
        {
            const auto totalSamples = (std::int64_t) (settings.audioSeconds * settings.sampleRate);
            const auto segmentSamples = (std::int64_t) (segmentSeconds * settings.sampleRate);
            // The zeros make a segment and an automation step due before the first block. The
            // segment has to come first, because it prepares the processor and so sets the block
            // size that processBlock reads.
            std::int64_t processed = 0, segmentEnd = 0, nextAutomation = 0, nextBypassToggle = randomGap (longestBypassGapSeconds);

            while (processed < totalSamples)
            {
                if (processed >= segmentEnd)
                {
                    startSegment();
                    segmentEnd = processed + segmentSamples;
                }

                if (processed >= nextAutomation)
                {
                    automate();
                    nextAutomation = processed + randomGap (longestAutomationGapSeconds);
                }

                if (processed >= nextBypassToggle)
                {
                    hostBypass = ! hostBypass;
                    // Bypass lasts at most a tenth of the longest gap, 0.1 s against up to 1 s of
                    // normal processing, so most of the audio goes through the effect.
                    nextBypassToggle = processed + randomGap (hostBypass ? 0.1 * longestBypassGapSeconds : longestBypassGapSeconds);
                }

                if (! processBlock())
                {
                    // The failing block is already counted, so block numbers start at 1, while
                    // processed still holds the position of the block's first sample.
                    result.fault = "non-finite output or level in block " + std::to_string (result.blocks)
                                 + " at sample " + std::to_string (processed);
                    break;
                }

                // Events are looked at only between blocks, so they can come late by up to a
                // block. An empty block leaves the position as it is, and the loop simply draws
                // another.
                processed += buffer.getNumSamples();
            }

            result.outputHash = hash;
            return result;
        }

        juce::AudioBuffer<float> buffer;
        juce::MemoryBlock savedState;
    };
}

SoakRun::Result SoakRun::run() const
{
    // Each call builds a new processor and generator, so repeated runs do not inherit state from
    // one another through this object.
    Soak soak (*this);
    return soak.run();
}
