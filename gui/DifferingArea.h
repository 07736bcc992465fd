#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace Gui
{
    // The smallest rectangle holding every pixel at which two pictures differ; empty when they are the
    // same. Nothing when they cannot be compared pixel by pixel: either is invalid, or their sizes or
    // pixel formats differ.
    std::optional<juce::Rectangle<int>> findDifferingArea (const juce::Image& a, const juce::Image& b);
}
