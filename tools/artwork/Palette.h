/*
 * Opaque ARGB colours shared by the artwork; drawing code thins them with withAlpha.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Palette
{
    const juce::Colour cream { 0xffefe3c6 };
    const juce::Colour brass { 0xffc9a45c };
    const juce::Colour darkBrass { 0xff7d6232 };
    const juce::Colour amber { 0xffff9418 };
}
