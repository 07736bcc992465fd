#pragma once

#include <juce_graphics/juce_graphics.h>

// Two 200 x 192 frames of a chrome stomp switch seen from above: released, then pressed.
juce::Image drawFootSwitchStrip();
