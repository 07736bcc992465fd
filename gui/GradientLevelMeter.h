#pragma once

#include "gui/LevelValues.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>

namespace Gui
{
    // A thin vertical bar from -60 dB (empty) to 0 dB (full), red once the level goes above 0 dB.
    class GradientLevelMeter : public juce::AnimatedAppComponent
    {
    public:
        explicit GradientLevelMeter (std::function<LevelValues()> levelSource);
        ~GradientLevelMeter() override;

        void paint (juce::Graphics& g) override;
        void update() override;

    private:
        std::function<LevelValues()> levelSource;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GradientLevelMeter)
    };
}
