#include "StateRoundTrip.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

// libFuzzer's entry points. The processors need a JUCE message manager, as in a host; it is never shut
// down, because libFuzzer ends the process from exit handlers that run after JUCE's own statics are gone.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    juce::initialiseJuce_GUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto fault = findStateRoundTripFault (data, size);

    if (! fault.empty())
    {
        std::fprintf (stderr, "Saved-state fault: %s\n", fault.c_str());
        std::abort();
    }

    return 0;
}
