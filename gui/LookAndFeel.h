#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
    // JUCE's look with the maker's rotary knob: a half-transparent dark disc, a thin white rim and a short
    // white pointer, so the pedal artwork beneath stays visible.
    class LookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                               float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
    };
}
