#pragma once

#include "gui/LevelValues.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <optional>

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
        void alphaChanged() override;

        // Limits the repaints to where the glow can change what is seen: where its picture differs from
        // one of the pictures drawn beneath it in the same bounds and placement. Elsewhere it is blended
        // over the same pixels and changes nothing. A picture that cannot be compared with the glow
        // leaves the whole overlay repainting.
        void setPicturesBeneath (std::initializer_list<juce::Image> pictures);

        // What a tick or a change of opacity repaints.
        juce::Rectangle<int> getGlowArea() const;

    private:
        std::function<LevelValues()> levelSource;
        juce::Image glowImage;
        std::optional<juce::Rectangle<int>> differingPictureArea;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimatedOverlay)
    };
}
