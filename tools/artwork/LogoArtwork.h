#pragma once

#include <juce_graphics/juce_graphics.h>

// The maker's 500 x 250 logo on a transparent background.
juce::Image drawLogo();
