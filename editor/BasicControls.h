#pragma once

#include "editor/AttachedFilmstripToggle.h"
#include "editor/AttachedSlider.h"
#include "engine/MainParameters.h"
#include "gui/LookAndFeel.h"

#include <functional>

// The controls the window shows over the pedal: the footswitch and the Input, Output and Mix knobs.
struct BasicControls : public juce::Component
{
    BasicControls (juce::AudioProcessorEditor& editor, MainParameters& parameters, std::function<void (bool)>&& onBypass);
    ~BasicControls() override;

    void resized() override;

    // Declared before the knobs that use it, so it outlives them.
    Gui::LookAndFeel sliderLookAndFeel;
    AttachedFilmstripToggle footswitch;
    AttachedSlider inputSlider;
    AttachedSlider outputSlider;
    AttachedSlider mixSlider;
};
