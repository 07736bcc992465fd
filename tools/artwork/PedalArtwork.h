#pragma once

#include <juce_graphics/juce_graphics.h>

enum class LampState { off, lit, glowing };

// The 1500 x 1000 pedal picture. The window shows it scaled by 0.6 and shifted 25 pixels left, so the
// drawing works in window coordinates and maps them onto the picture.
juce::Image drawPedal (LampState lamp);
