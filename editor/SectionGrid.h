#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The single-row grid that every section panel lays its controls out in, one column per control.
namespace SectionGrid
{
    void layOut (juce::Rectangle<int> bounds,
                 juce::Array<juce::Grid::TrackInfo> columns,
                 juce::Array<juce::GridItem> items);
}
