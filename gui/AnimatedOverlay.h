#pragma once

#include "gui/LevelValues.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Gui
{
    // The pedal with its lamp at full glow, laid over the window more opaque the louder the input:
    // invisible at -30 dB and below, fully opaque from 0 dB.
    class AnimatedOverlay : public juce::Component,
                            public juce::Timer
    {
    public:
        explicit AnimatedOverlay (std::function<LevelValues()> levelSource);
        ~AnimatedOverlay() override;

        void paintOverChildren (juce::Graphics& g) override;
        void timerCallback() override;

    private:
        std::function<LevelValues()> levelSource;
        juce::Image glowImage;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimatedOverlay)
    };
}
