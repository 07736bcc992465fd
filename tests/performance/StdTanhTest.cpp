/*
 * Compares stdTanh with std::tanh bit for bit, so that even a difference in the last place or in
 * the sign of zero fails. The upper range is walked through the bit patterns of the floats,
 * completely from 8 to 22 and in steps beyond. A short list of values covers the range up to 10.
 */
#include "engine/DistortionProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
    float floatFromBits (std::uint32_t bits)
    {
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    std::uint32_t bitsOf (float value)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        return bits;
    }

    ::testing::AssertionResult sameAsLibraryTanh (float x)
    {
        const auto expected = std::tanh (x);
        const auto actual = stdTanh (x);

        if (bitsOf (actual) == bitsOf (expected))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "stdTanh (" << x << ") = " << actual << ", std::tanh gives " << expected;
    }
}

// The shaper answers large inputs without calling the library; it must give the library's value there.
TEST (StdTanh, GivesTheLibraryValueForEveryLargeFloat)
{
    const auto from = bitsOf (8.0f);
    const auto to = bitsOf (22.0f);

    // Positive floats sort like their bit patterns, so adding 1 gives the next float. This visits
    // 11534337 values, each with both signs; ASSERT_TRUE stops at the first mismatch.
    for (auto bits = from; bits <= to; ++bits)
    {
        const auto x = floatFromBits (bits);
        ASSERT_TRUE (sameAsLibraryTanh (x));
        ASSERT_TRUE (sameAsLibraryTanh (-x));
    }

    // Samples the rest up to, but not including, infinity, which is checked on its own below.
    for (auto bits = to; bits < bitsOf (std::numeric_limits<float>::infinity()); bits += 4093)
    {
        ASSERT_TRUE (sameAsLibraryTanh (floatFromBits (bits)));
        ASSERT_TRUE (sameAsLibraryTanh (-floatFromBits (bits)));
    }

    EXPECT_EQ (stdTanh (std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ (stdTanh (-std::numeric_limits<float>::infinity()), -1.0f);
}

TEST (StdTanh, IsTheLibraryTanhBelowTen)
{
    for (const auto x : { 0.0f, -0.0f, 1.0e-30f, 0.3f, -0.7f, 1.0f, 2.5f, -4.0f, 9.0f, 9.0109129f, -9.5f, 10.0f, -10.0f })
        EXPECT_TRUE (sameAsLibraryTanh (x));

    // Only asks for a NaN, as its exact bits may differ between implementations.
    EXPECT_TRUE (std::isnan (stdTanh (std::numeric_limits<float>::quiet_NaN())));
}
