/*
 * Keeps one figure per benchmark name while the runs are reported, then prints tables, ratios and
 * target verdicts at the end. ReportRuns passes the results to the console reporter first and
 * stores times in seconds, whatever unit a benchmark displays. The print methods rebuild the names
 * with BenchmarkNames and look the figures up; a benchmark that was filtered out or failed comes
 * back as NaN, which passes through the arithmetic and prints as n/a, so a partial run still gives
 * a table with every row. Verdicts are text only and do not change the program's exit code.
 */
#include "benchmarks/FigureTable.h"

#include "benchmarks/BenchmarkNames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

namespace
{
    constexpr double notMeasured = std::numeric_limits<double>::quiet_NaN();

    std::string format (const char* pattern, double value)
    {
        if (std::isnan (value))
            return "n/a";

        char text[64];
        std::snprintf (text, sizeof (text), pattern, value);
        return text;
    }

    std::string line (const std::string& label, const std::string& first, const std::string& second = {},
                      const std::string& third = {})
    {
        char text[256];
        std::snprintf (text, sizeof (text), "  %-44s %12s %12s %12s", label.c_str(), first.c_str(), second.c_str(), third.c_str());
        std::string result (text);
        // Unused columns leave padding at the end, which is cut after the last character that is
        // not a space. A line of spaces alone becomes empty, because npos + 1 wraps to 0.
        result.erase (result.find_last_not_of (' ') + 1);
        return result + "\n";
    }

    double counterValue (const benchmark::BenchmarkReporter::Run& run, const char* name, double fallback)
    {
        const auto found = run.counters.find (name);
        return found != run.counters.end() ? found->second.value : fallback;
    }
}

FigureTable::FigureTable()
    : ConsoleReporter (OO_Tabular)
{
}

void FigureTable::ReportRuns (const std::vector<Run>& reports)
{
    ConsoleReporter::ReportRuns (reports);

    for (const auto& run : reports)
    {
        // A benchmark that skipped with an error, such as the desktop one without a display, gets
        // no entry here.
        if (run.error_occurred)
            continue;

        const auto isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";

        if (run.run_type == Run::RT_Aggregate && ! isMedian)
            continue;

        // function_name is the registered name alone, without the suffixes for iteration count or
        // manual time that the full run name carries, so it equals what BenchmarkNames returns.
        auto& figure = figures[run.run_name.function_name];

        // Once a median is stored, single runs no longer replace it; before that each run
        // overwrites the last, so without repetitions the single run counts.
        if (figure.isMedian && ! isMedian)
            continue;

        // The adjusted time is per iteration in the run's own unit: 25 in microseconds is divided
        // by 1e6, in milliseconds by 1e3.
        figure.secondsPerIteration = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier (run.time_unit);
        // The fallback of one block makes the cost per block equal the cost per iteration where no
        // counter is set.
        figure.blocksPerIteration = counterValue (run, "blocks", 1.0);
        figure.audioSecondsPerIteration = counterValue (run, "audioSeconds", 0.0);
        // Counters from an earlier run under this name must not survive in the new figure.
        figure.counters.clear();

        for (const auto& [counterName, value] : run.counters)
            figure.counters[counterName] = value.value;

        figure.isMedian = isMedian;
        repetitions = (int) std::max<std::int64_t> (repetitions, run.repetitions);
    }
}

const FigureTable::Figure* FigureTable::find (const std::string& name) const
{
    const auto found = figures.find (name);
    return found != figures.end() ? &found->second : nullptr;
}

double FigureTable::microsecondsPerIteration (const std::string& name) const
{
    const auto* figure = find (name);
    return figure != nullptr ? 1.0e6 * figure->secondsPerIteration : notMeasured;
}

double FigureTable::microsecondsPerBlock (const std::string& name) const
{
    const auto* figure = find (name);
    // A silent-tail iteration covers 94 blocks (48000 / 512 = 93.75, rounded up), so its time is
    // divided by 94, while a plain processBlock iteration counts as one.
    return figure != nullptr ? 1.0e6 * figure->secondsPerIteration / figure->blocksPerIteration : notMeasured;
}

double FigureTable::counter (const std::string& name, const std::string& counterName) const
{
    const auto* figure = find (name);

    if (figure == nullptr)
        return notMeasured;

    const auto found = figure->counters.find (counterName);
    return found != figure->counters.end() ? found->second : notMeasured;
}

double FigureTable::realTimeFactor (const std::string& name) const
{
    const auto* figure = find (name);
    // A 512-sample block at 48000 Hz holds 10.667 ms of audio; done in 100 us it gives 106.7. A
    // time of zero yields NaN instead of a division by zero.
    return figure != nullptr && figure->secondsPerIteration > 0.0 ? figure->audioSecondsPerIteration / figure->secondsPerIteration
                                                                  : notMeasured;
}

double FigureTable::ratio (const std::string& numerator, const std::string& denominator) const
{
    // Compared per block, not per iteration, so the two benchmarks may cover different numbers of
    // blocks.
    return microsecondsPerBlock (numerator) / microsecondsPerBlock (denominator);
}

double FigureTable::perSampleRatio (int blockSize) const
{
    using namespace BenchmarkNames;
    // The parameter hides the constant of the same name, hence the qualified
    // BenchmarkNames::blockSize for the 512-sample reference. With 5 us for 64 samples and 32 us
    // for 512, the ratio is 0.078125 / 0.0625 = 1.25.
    return (microsecondsPerBlock (processBlock (rate, blockSize, defaultOversampling)) / blockSize)
         / (microsecondsPerBlock (processBlock (rate, BenchmarkNames::blockSize, defaultOversampling)) / BenchmarkNames::blockSize);
}

void FigureTable::Finalize()
{
    ConsoleReporter::Finalize();

    auto& out = GetOutputStream();
    out << "\nThe Quorvel: processing figures of this run (CPU time on one core"
        << (repetitions > 1 ? ", median of " + std::to_string (repetitions) + " repetitions" : std::string()) << ")\n"
        << "Input: white noise of peak 0.25 in both channels.\n";

    printProcessBlock (out);
    printFloor (out);
    printBlockSizes (out);
    printParameterApplication (out);
    printSilentTail (out);
    printEditor (out);
    printTargets (out);
    out.flush();
}

void FigureTable::printProcessBlock (std::ostream& out) const
{
    using namespace BenchmarkNames;

    out << "\n1. processBlock, 48000 Hz stereo, 512-sample blocks, default parameters\n"
        << line ("oversampling", "us/block", "x real time");

    // The loop bound must match the six tokens and texts in BenchmarkNames, which do not check
    // their index.
    for (int choice = 0; choice < 6; ++choice)
    {
        const auto name = processBlock (rate, blockSize, choice);
        out << line (oversamplingText (choice), format ("%.2f", microsecondsPerBlock (name)), format ("%.1f", realTimeFactor (name)));
    }

    out << line ("defaults (4X) at other sample rates", "us/block", "x real time");

    for (const auto otherRate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        const auto name = processBlock (otherRate, blockSize, defaultOversampling);
        out << line (std::to_string ((int) otherRate) + " Hz", format ("%.2f", microsecondsPerBlock (name)),
                     format ("%.1f", realTimeFactor (name)));
    }
}

void FigureTable::printFloor (std::ostream& out) const
{
    using namespace BenchmarkNames;
    const auto plugIn = processBlock (rate, blockSize, defaultOversampling);

    out << "\n2. Floor: the same juce::dsp stages called directly, defaults, 48000 Hz stereo 512\n"
        << line ("", "us/block", "x real time")
        << line ("plug-in", format ("%.2f", microsecondsPerBlock (plugIn)), format ("%.1f", realTimeFactor (plugIn)))
        << line ("floor", format ("%.2f", microsecondsPerBlock (stageFloor())), format ("%.1f", realTimeFactor (stageFloor())))
        << line ("plug-in / floor", format ("%.3f", ratio (plugIn, stageFloor())));
}

void FigureTable::printBlockSizes (std::ostream& out) const
{
    using namespace BenchmarkNames;

    out << "\n3. Block-size scaling, defaults, 48000 Hz stereo\n"
        << line ("block size", "us/block", "ns/sample", "vs 512");

    for (const auto size : { 16, 64, 256, 512, 2048 })
    {
        const auto perBlock = microsecondsPerBlock (processBlock (rate, size, defaultOversampling));
        // The factor 1000 turns microseconds into nanoseconds: 32 us over 512 samples is 62.5 ns
        // each. The row for 512 compares a figure with itself and reads 1.000.
        out << line (std::to_string (size), format ("%.2f", perBlock), format ("%.2f", 1000.0 * perBlock / size),
                     format ("%.3f", perSampleRatio (size)));
    }
}

void FigureTable::printParameterApplication (std::ostream& out) const
{
    using namespace BenchmarkNames;

    // The second row is a difference of two separately measured times, so noise in either shows in
    // it, and it reads n/a if one is missing.
    out << "\n4. Parameter application: all 25 values, no oversampling change, 48000 Hz stereo\n"
        << line ("", "us")
        << line ("one application, same values", format ("%.3f", microsecondsPerIteration (parameterApplication (false))))
        << line ("one application, every value changed", format ("%.3f", microsecondsPerIteration (parameterApplication (true))
                                                                             - microsecondsPerIteration (parameterWrites())))
        << line ("(writing the 24 changed values, not included)", format ("%.3f", microsecondsPerIteration (parameterWrites())))
        << line ("512-sample block, no change", format ("%.2f", microsecondsPerBlock (blockWithChange (false))))
        << line ("512-sample block, a change in every block", format ("%.2f", microsecondsPerBlock (blockWithChange (true))))
        << line ("with a change / without", format ("%.3f", ratio (blockWithChange (true), blockWithChange (false))));
}

void FigureTable::printSilentTail (std::ostream& out) const
{
    using namespace BenchmarkNames;

    // Only seconds 0 and tailSeconds - 1, here 9, are registered, so another second would find no
    // figure.
    out << "\nSilent tail: a block of loud noise, then " << tailSeconds << " s of silence, defaults, 48000 Hz stereo 512\n"
        << line ("", "bias on", "bias off")
        << line ("first second of silence, us/block", format ("%.2f", microsecondsPerBlock (silentTail (true, 0))),
                 format ("%.2f", microsecondsPerBlock (silentTail (false, 0))))
        << line ("last second of silence, us/block", format ("%.2f", microsecondsPerBlock (silentTail (true, tailSeconds - 1))),
                 format ("%.2f", microsecondsPerBlock (silentTail (false, tailSeconds - 1))))
        << line ("last / first", format ("%.3f", tailGrowth (true)), format ("%.3f", tailGrowth (false)))
        << line ("a block of noise, for comparison", format ("%.2f", microsecondsPerBlock (processBlock (rate, blockSize, defaultOversampling))));
}

void FigureTable::printEditor (std::ostream& out) const
{
    using namespace BenchmarkNames;

    out << "\n5. Editor, the 850 x 600 window\n"
        << line ("one full repaint into an image, by the glow", "us", "opacity");

    for (const auto glow : { Glow::invisible, Glow::half, Glow::full })
        out << line (std::string (glowText (glow)) + " (input at " + format ("%.0f", glowInputRmsDb (glow)) + " dB)",
                     format ("%.0f", microsecondsPerIteration (editorRepaint (glow))),
                     format ("%.3f", counter (editorRepaint (glow), "glowAlpha")));

    // The values from here on are counters; the time stored for this benchmark is not used.
    const auto onDesktop = editorOnDesktop();
    out << "  open on the desktop for " << format ("%.0f", editorSeconds)
        << " s, meters at 24 and glow at 20 frames a second, audio on another thread\n"
        << line ("message-thread CPU, % of one core", format ("%.2f", counter (onDesktop, "cpuPercent")))
        << line ("window paints per second, whole window", format ("%.1f", counter (onDesktop, "paintsPerSecond")),
                 format ("%.1f", counter (onDesktop, "wholeWindowPaintsPerSecond")))
        << line ("glow opacity while painting, lowest, highest", format ("%.3f", counter (onDesktop, "lowestAlpha")),
                 format ("%.3f", counter (onDesktop, "highestAlpha")));
}

double FigureTable::tailGrowth (bool biasOn) const
{
    using namespace BenchmarkNames;
    // A result of 1.0 means the tail's last second costs as much as its first; 1.2 means 20 %
    // more.
    return ratio (silentTail (biasOn, tailSeconds - 1), silentTail (biasOn, 0));
}

void FigureTable::printTargets (std::ostream& out) const
{
    using namespace BenchmarkNames;

    const auto verdict = [] (double value, double limit, bool atMost)
    {
        // NaN has to be tested first: it fails both comparisons and would read as MISSED.
        if (std::isnan (value))
            return std::string ("n/a");

        return std::string ((atMost ? value <= limit : value >= limit) ? "met" : "MISSED");
    };

    const auto target = [&] (const std::string& label, double value, double limit, bool atMost)
    {
        // The verdict uses the unrounded value, so 1.1004 against 1.10 prints 1.100 and still
        // reads MISSED.
        return line (label, format ("%.3f", value), (atMost ? "at most " : "at least ") + format ("%.2f", limit),
                     verdict (value, limit, atMost));
    };

    // Doubling the oversampling factor may cost at most 2.1 times as much. The pairs used below
    // stay within each group of three choices, since going from 2 to 3 leads from 8X to 2X
    // compensated, which is no doubling.
    const auto doubling = [&] (int from, int to)
    {
        return target (std::string (oversamplingText (from)) + " -> " + oversamplingText (to),
                       ratio (processBlock (rate, blockSize, to), processBlock (rate, blockSize, from)), 2.1, true);
    };

    out << "\nTargets\n"
        << target ("plug-in / floor at defaults", ratio (processBlock (rate, blockSize, defaultOversampling), stageFloor()), 1.10, true)
        << target ("per-sample cost, 64-sample blocks / 512", perSampleRatio (64), 1.3, true)
        << doubling (0, 1) << doubling (1, 2) << doubling (3, 4) << doubling (4, 5)
        << target ("x real time at defaults, 48000 Hz stereo", realTimeFactor (processBlock (rate, blockSize, defaultOversampling)), 60.0, false)
        << target ("silent tail, last second / first, bias on", tailGrowth (true), 1.10, true)
        << target ("silent tail, last second / first, bias off", tailGrowth (false), 1.10, true)
        << target ("open editor, % of one core", counter (editorOnDesktop(), "cpuPercent"), 5.0, true);
}
