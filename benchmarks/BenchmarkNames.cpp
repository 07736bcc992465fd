/*
 * Builds the strings that both the registration of the benchmarks and the figure table use, so a
 * result is found again only if both sides ask for the same name. A name with no matching run
 * prints as n/a in the table. Small lookup tables also turn a choice or a glow into display text
 * or an input level.
 */
#include "benchmarks/BenchmarkNames.h"

namespace
{
    const char* oversamplingToken (int choice)
    {
        constexpr const char* tokens[] = { "2X", "4X", "8X", "2Xcompensated", "4Xcompensated", "8Xcompensated" };
        // There is no range check: choice must be 0 to 5, in the same order as the texts below.
        return tokens[choice];
    }
}

namespace BenchmarkNames
{
    const char* oversamplingText (int choice)
    {
        constexpr const char* texts[] = { "2X", "4X", "8X", "2X compensated", "4X compensated", "8X compensated" };
        return texts[choice];
    }

    std::string processBlock (double sampleRate, int numSamples, int oversampling)
    {
        // A rate of 48000.0, 512 samples and choice 1 give "processBlock/48000Hz/stereo/512/4X"; a
        // fractional rate loses its fraction.
        return "processBlock/" + std::to_string ((int) sampleRate) + "Hz/stereo/" + std::to_string (numSamples)
             + "/" + oversamplingToken (oversampling);
    }

    std::string stageFloor()
    {
        return "stageFloor/" + std::to_string ((int) rate) + "Hz/stereo/" + std::to_string (blockSize) + "/"
             + oversamplingToken (defaultOversampling);
    }

    std::string parameterApplication (bool everyValueChanged)
    {
        return everyValueChanged ? "updateParameters/everyValueChanged" : "updateParameters/sameValues";
    }

    std::string parameterWrites()
    {
        return "parameterWrites/everyValueChanged";
    }

    std::string blockWithChange (bool changed)
    {
        return changed ? "processBlock/changeInEveryBlock" : "processBlock/noChange";
    }

    std::string silentTail (bool biasOn, int second)
    {
        return std::string ("silentTail/") + (biasOn ? "biasOn" : "biasOff") + "/second:" + std::to_string (second);
    }

    float glowInputRmsDb (Glow glow)
    {
        constexpr float levels[] = { -100.0f, -15.0f, 0.0f };
        // Indexed by the enumerator's value, so the order must follow Glow's declaration.
        return levels[(int) glow];
    }

    const char* glowText (Glow glow)
    {
        constexpr const char* texts[] = { "invisible", "half", "full" };
        return texts[(int) glow];
    }

    std::string editorRepaint (Glow glow)
    {
        return std::string ("editorRepaint/850x600/glow:") + glowText (glow);
    }

    std::string editorOnDesktop()
    {
        return "editorOnDesktop/metersAt24/glowAt20/audioRunning";
    }
}
