/*
 * Generates stereo test tones and stores them as raw samples without any header. Since a file
 * holds no lengths, read splits it in the middle, so a signal has to be written with two channels
 * of equal length.
 */
#include "StereoSignal.h"

#include <cmath>
#include <fstream>

namespace
{
    // Built from additions, multiplications and divisions only, which round alike on every platform,
    // so that the modules of both platforms are fed the very same samples.
    double sineOfTurns (double turns)
    {
        constexpr auto pi = 3.14159265358979323846;
        // Moves the angle into -pi to pi, where the series converges quickly. The shift by half a
        // turn flips the sign, which the return undoes: 0.25 turns gives x = -pi/2, a sum of about
        // -1 and a result of about 1.
        const auto x = 2.0 * pi * (std::fmod (turns, 1.0) - 0.5);
        const auto xx = x * x;
        auto term = x;
        auto sum = x;

        for (int n = 3; n < 30; n += 2)
        {
            // Derives each Taylor term from the one before; at n = 3 this is -x*x*x / 6.
            term = -term * xx / (static_cast<double> (n - 1) * n);
            sum += term;
        }

        return -sum;
    }
}

StereoSignal StereoSignal::testSines (int numSamples, double sampleRate)
{
    StereoSignal signal;

    for (int i = 0; i < numSamples; ++i)
    {
        signal.left.push_back (static_cast<float> (0.5 * sineOfTurns (440.0 * i / sampleRate)));
        signal.right.push_back (static_cast<float> (0.5 * sineOfTurns (660.0 * i / sampleRate)));
    }

    return signal;
}

bool StereoSignal::write (const std::string& path) const
{
    std::ofstream file (path, std::ios::binary);

    for (const auto* channel : { &left, &right })
        file.write (reinterpret_cast<const char*> (channel->data()), static_cast<std::streamsize> (channel->size() * sizeof (float)));

    return static_cast<bool> (file);
}

bool StereoSignal::read (const std::string& path, StereoSignal& signal)
{
    std::ifstream file (path, std::ios::binary | std::ios::ate);

    if (! file)
        return false;

    // The file was opened at its end, so the position is its size.
    const auto bytes = static_cast<size_t> (file.tellg());
    const auto numSamples = bytes / (2 * sizeof (float));
    file.seekg (0);

    for (auto* channel : { &signal.left, &signal.right })
    {
        channel->resize (numSamples);
        file.read (reinterpret_cast<char*> (channel->data()), static_cast<std::streamsize> (numSamples * sizeof (float)));
    }

    // A size that is no multiple of 8 bytes fails, although the signal is already filled: 20 bytes
    // load two samples per channel and return false.
    return static_cast<bool> (file) && bytes == numSamples * 2 * sizeof (float);
}
