#pragma once

#include <string>
#include <vector>

// Two channels of 32-bit samples, written to and read from files as the left channel, then the right.
struct StereoSignal
{
    std::vector<float> left;
    std::vector<float> right;

    size_t size() const { return left.size(); }

    // A 440 Hz sine on the left and a 660 Hz sine on the right, at half of full scale.
    static StereoSignal testSines (int numSamples, double sampleRate);

    bool write (const std::string& path) const;
    static bool read (const std::string& path, StereoSignal& signal);
};
