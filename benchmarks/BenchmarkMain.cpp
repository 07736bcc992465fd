/*
 * Checks that the stage floor matches the plug-in to within 1.0e-4 before any benchmark is
 * registered, so a mismatch or an unknown argument ends the run with exit code 1 and no figures.
 */
#include "benchmarks/EditorBenchmarks.h"
#include "benchmarks/FigureTable.h"
#include "benchmarks/ProcessingBenchmarks.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <iostream>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    // A floor that computed something else would make every ratio against it meaningless.
    const auto difference = largestDifferenceFromStageFloor();
    std::cout << "Largest difference between the plug-in's and the stage floor's output at defaults: " << difference << "\n";

    // Written as a negated comparison so that a NaN difference also stops the run.
    if (! (difference <= 1.0e-4f))
    {
        std::cout << "The stage floor does not compute what the plug-in computes.\n";
        return 1;
    }

    registerProcessingBenchmarks();
    registerEditorBenchmarks();
    FigureTable table;
    benchmark::RunSpecifiedBenchmarks (&table);
    benchmark::Shutdown();
    return 0;
}
