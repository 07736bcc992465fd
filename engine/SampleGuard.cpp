#include "engine/SampleGuard.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
    // The magnitude of the largest sample, as the bits of a float: NaN and the infinities, with every exponent
    // bit set, come above every finite value. An integer scan that stays cheap on every block.
    std::uint32_t largestMagnitudeBits (const juce::dsp::AudioBlock<float>& block)
    {
        constexpr std::uint32_t magnitudeBits = 0x7fffffff;
        std::uint32_t largest = 0;

        for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        {
            const auto* samples = block.getChannelPointer (channel);

            for (size_t i = 0; i < block.getNumSamples(); ++i)
            {
                std::uint32_t bits;
                std::memcpy (&bits, samples + i, sizeof (bits));
                largest = juce::jmax (largest, bits & magnitudeBits);
            }
        }

        return largest;
    }
}

bool SampleGuard::holdsNonFiniteSample (const juce::dsp::AudioBlock<float>& block)
{
    constexpr std::uint32_t infinityBits = 0x7f800000;
    return largestMagnitudeBits (block) >= infinityBits;
}

void SampleGuard::limitWetInput (juce::dsp::AudioBlock<float>& block)
{
    std::uint32_t limitBits;
    std::memcpy (&limitBits, &wetInputLimit, sizeof (limitBits));

    if (largestMagnitudeBits (block) <= limitBits)
        return;

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);

        for (size_t i = 0; i < block.getNumSamples(); ++i)
            samples[i] = std::isfinite (samples[i]) ? juce::jlimit (-wetInputLimit, wetInputLimit, samples[i]) : 0.0f;
    }
}
