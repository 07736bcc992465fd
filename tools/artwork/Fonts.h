#pragma once

#include <juce_graphics/juce_graphics.h>

// Typefaces read from Debian's font packages, so the pictures look the same on every machine.
namespace Fonts
{
    juce::Font heading (float height);
    juce::Font label (float height);
}
