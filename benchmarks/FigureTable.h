/*
 * Declares a reporter that gathers results in a map keyed by benchmark name as they arrive and
 * reads them back at the end; the lookup and print methods are const and never alter the map.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Google Benchmark's console output, followed by the table of figures, ratios and targets of this run.
// With repetitions it takes the medians.
class FigureTable : public benchmark::ConsoleReporter
{
public:
    FigureTable();

    void ReportRuns (const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    struct Figure
    {
        double secondsPerIteration = 0.0;
        // Used as a divisor, so the default is 1 rather than 0.
        double blocksPerIteration = 1.0;
        double audioSecondsPerIteration = 0.0;
        std::map<std::string, double> counters;
        bool isMedian = false;
    };

    // Returns null if the name has no figure, otherwise a pointer to the entry that the map still
    // owns.
    const Figure* find (const std::string& name) const;
    double microsecondsPerIteration (const std::string& name) const;
    double microsecondsPerBlock (const std::string& name) const;
    double realTimeFactor (const std::string& name) const;
    double ratio (const std::string& numerator, const std::string& denominator) const;
    double perSampleRatio (int blockSize) const;
    double tailGrowth (bool biasOn) const;
    double counter (const std::string& name, const std::string& counterName) const;

    void printProcessBlock (std::ostream& out) const;
    void printFloor (std::ostream& out) const;
    void printBlockSizes (std::ostream& out) const;
    void printParameterApplication (std::ostream& out) const;
    void printSilentTail (std::ostream& out) const;
    void printEditor (std::ostream& out) const;
    void printTargets (std::ostream& out) const;

    std::map<std::string, Figure> figures;
    // The highest repetition count among the stored runs; above 1, the table's heading speaks of
    // medians.
    int repetitions = 1;
};
