/*
 * Drives the whole processor at the edges of what a host may ask for: cutoffs near or above half
 * the sample rate, blocks longer than announced, uneven block lengths and many mixes of rate, size
 * and channel layout. The cutoff tests set parameters on a prepared processor and read back what
 * the filters in the effect chain hold. The block tests give the same audio to two processors and
 * compare them, and the remaining checks ask for finite or bounded output.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EngineTestSupport;

namespace
{
    // Frequencies in Hz as the filters hold them, which at low sample rates can be lower than the
    // parameters.
    struct Cutoffs { float lowpass, highpass, crossover; };

    Cutoffs cutoffsReachingTheFilters (TheQuorvelProcessor& processor)
    {
        auto& chain = Inspector::chain (processor);
        auto& distortion = chain.get<EffectChainStage::distortion>();
        auto& bands = chain.get<EffectChainStage::multiBand>();
        // The two band filters form one crossover and must share a cutoff, so one value can stand
        // for both in the result.
        EXPECT_EQ (bands.lowPass.getCutoffFrequency(), bands.highPass.getCutoffFrequency());
        return { distortion.postLowPass.getCutoffFrequency(), distortion.preHighPass.getCutoffFrequency(), bands.lowPass.getCutoffFrequency() };
    }

    // Gives all three parameters the same frequency, so a test needs only one expected value. The
    // closing update carries them to the filters without any audio being processed.
    void setCutoffs (TheQuorvelProcessor& processor, float frequency)
    {
        auto& parameters = processor.getParameterSet();
        ProcessorHarness::setPlain (*parameters.distortion.distortionLowpass, frequency);
        ProcessorHarness::setPlain (*parameters.distortion.distortionHighpass, frequency);
        ProcessorHarness::setPlain (*parameters.multiBand.multiBandFreq, frequency);
        Inspector::updateParameters (processor);
    }
}

TEST (EdgeOfRange, AtStandardRatesEveryCutoffReachesTheFiltersUnchanged)
{
    // The lowest rate here has its Nyquist limit at 22050 Hz, just above the highest frequency
    // tested, 22000 Hz, so nothing needs limiting.
    for (const double sampleRate : { 44100.0, 48000.0, 96000.0, 384000.0 })
    {
        for (const float frequency : { 20.0f, 1393.75f, 21000.0f, 22000.0f })
        {
            SCOPED_TRACE (juce::String (sampleRate) + " Hz rate, " + juce::String (frequency) + " Hz");
            TheQuorvelProcessor processor;
            ProcessorHarness::prepare (processor, sampleRate, 256);
            setCutoffs (processor, frequency);

            // Setting a parameter can round the value slightly, so the filters are compared
            // exactly with what the parameter holds, and that only loosely with the request.
            const auto set = processor.getParameterSet().multiBand.multiBandFreq->get();
            ASSERT_NEAR (set, frequency, 0.01f);
            const auto reached = cutoffsReachingTheFilters (processor);
            EXPECT_EQ (reached.lowpass, set);
            EXPECT_EQ (reached.highpass, set);
            EXPECT_EQ (reached.crossover, set);
        }
    }
}

TEST (EdgeOfRange, AtLowRatesTopCutoffsStayBelowNyquistAndTheOutputStaysBounded)
{
    // Half of these rates is 11025 and 16000 Hz, both below the 22000 Hz asked for.
    for (const double sampleRate : { 22050.0, 32000.0 })
    {
        SCOPED_TRACE (sampleRate);
        TheQuorvelProcessor processor;
        prepareWithoutFade (processor, sampleRate, 512);
        setCutoffs (processor, 22000.0f);

        const auto nyquist = (float) (sampleRate / 2.0);
        const auto reached = cutoffsReachingTheFilters (processor);

        for (const auto cutoff : { reached.lowpass, reached.highpass, reached.crossover })
        {
            EXPECT_LT (cutoff, nyquist);
            // The limit must not cut away more than needed: at 22050 Hz the cutoff has to lie
            // between about 11003 and 11025 Hz.
            EXPECT_GE (cutoff, 0.998f * nyquist);
        }

        auto audio = noise (2, (int) sampleRate, 1.0f);
        ProcessorHarness::processInBlocks (processor, audio, 512);
        EXPECT_TRUE (ProcessorHarness::allFinite (audio));
        EXPECT_LT (audio.getMagnitude (0, audio.getNumSamples()), 10.0f);
        // Silence would pass the two checks above, so the second half of the noise must still be
        // audible in the output.
        EXPECT_GT (audio.getRMSLevel (0, audio.getNumSamples() / 2, audio.getNumSamples() / 2), 1.0e-4f);
    }
}

TEST (EdgeOfRange, BlockLongerThanPreparedIsProcessedInPiecesLikeSmallerBlocks)
{
    struct Case { int prepared; int length; };

    // The lengths cover an uneven end, 1000 = 15 * 64 + 40, the smallest possible block and an
    // exact multiple, 4800 = 10 * 480.
    for (const auto& c : { Case { 64, 1000 }, Case { 1, 37 }, Case { 480, 4800 } })
    {
        SCOPED_TRACE (juce::String (c.length) + " samples after preparing for " + juce::String (c.prepared));
        TheQuorvelProcessor whole, pieces;
        ProcessorHarness::prepare (whole, 48000.0, c.prepared);
        ProcessorHarness::prepare (pieces, 48000.0, c.prepared);

        auto audio = ProcessorHarness::makeSine (2, c.length, 48000.0, 220.0f, 0.8f);
        auto inPieces = audio;
        process (whole, audio);
        ProcessorHarness::processInBlocks (pieces, inPieces, c.prepared);

        // Equal bits are expected because the long block has to be cut at the same places as the
        // separate ones. The level readings below must agree as well.
        EXPECT_TRUE (bitIdentical (audio, inPieces));
        EXPECT_TRUE (ProcessorHarness::allFinite (audio));
        EXPECT_EQ (whole.getRmsLevelLeft (1), pieces.getRmsLevelLeft (1));
        EXPECT_EQ (whole.getPeakLevel (0), pieces.getPeakLevel (0));
    }
}

TEST (EdgeOfRange, OutputDoesNotDependOnHowTheAudioIsCutIntoBlocks)
{
    TheQuorvelProcessor reference, other;
    ProcessorHarness::prepare (reference, 48000.0, 512);
    ProcessorHarness::prepare (other, 48000.0, 512);

    auto a = noise (2, 4096, 0.5f);
    auto b = a;
    ProcessorHarness::processInBlocks (reference, a, 512);
    // 4096 samples make 110 blocks of 37 and one of 26, so the cuts fall elsewhere than with 512.
    // Hence a small tolerance here and not the bit equality of the previous test.
    ProcessorHarness::processInBlocks (other, b, 37);
    EXPECT_LT (ProcessorHarness::maxAbsDifference (a, b), 1e-5f);
}

TEST (EdgeOfRange, RatesBlockSizesAndChannelLayoutsGiveFiniteOutput)
{
    using Set = juce::AudioChannelSet;
    // The buffer is processed in place and must hold the larger of the two channel counts: 2 for
    // mono to stereo, 6 for six to stereo.
    struct Layout { const char* name; Set input, output; int bufferChannels; };

    const Layout layouts[] = {
        { "mono", Set::mono(), Set::mono(), 1 },
        { "stereo", Set::stereo(), Set::stereo(), 2 },
        { "mono to stereo", Set::mono(), Set::stereo(), 2 },
        { "six to stereo", Set::create5point1(), Set::stereo(), 6 },
    };

    for (const double sampleRate : { 8000.0, 22050.0, 44100.0, 96000.0, 192000.0, 384000.0 })
    {
        for (const int maximumBlockSize : { 1, 7, 512, 8192 })
        {
            for (const auto& layout : layouts)
            {
                SCOPED_TRACE (juce::String (sampleRate) + " Hz, " + juce::String (maximumBlockSize) + " samples, " + layout.name);
                TheQuorvelProcessor processor;
                ProcessorHarness::prepare (processor, sampleRate, maximumBlockSize, layout.input, layout.output);
                // Full resonance and the last oversampling choice make each combination a
                // demanding one.
                ProcessorHarness::setPlain (*processor.getParameterSet().ladder.ladderResonance, 100.0f);
                ProcessorHarness::setPlain (*processor.getParameterSet().distortion.distortionOversampler, 5.0f);
                flushToTree (processor);

                // Two full blocks, kept between 256 and 8192 samples: a maximum of 1 gives 256,
                // 512 gives 1024, and 8192 stays at 8192, which a single block uses up.
                const auto total = juce::jmin (8192, juce::jmax (256, maximumBlockSize * 2));
                auto audio = noise (layout.bufferChannels, total, 1.0f);
                juce::MidiBuffer midi;

                // Full blocks, a block of 0 samples and shorter blocks, as hosts send them.
                for (int start = 0, turn = 0; start < total; ++turn)
                {
                    // Turns repeat in threes: full, empty, a third. A maximum of 7 gives 7, 0 and
                    // 2; for a maximum of 1 the third would be 0 and is raised to 1. An empty
                    // block leaves start where it is, but turn still advances, so the loop ends.
                    const auto length = juce::jmin (total - start, turn % 3 == 1 ? 0 : (turn % 3 == 2 ? juce::jmax (1, maximumBlockSize / 3) : maximumBlockSize));
                    // Refers to the samples of audio from start onwards without copying, so the
                    // results collect there for the check after the loop.
                    juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
                    processor.processBlock (block, midi);
                    start += length;
                }

                EXPECT_TRUE (ProcessorHarness::allFinite (audio));
                // The level reading is computed apart from the audio, so it is checked for itself.
                EXPECT_TRUE (std::isfinite (processor.getRmsLevelLeft (1)));
            }
        }
    }
}
