#pragma once

#include "editor/AttachedSlider.h"
#include "editor/AttachedToggle.h"
#include "engine/BiasParameters.h"

// One control for every parameter of the DC bias, side by side in a single row.
struct BiasControls : public juce::Component
{
    BiasControls (juce::AudioProcessorEditor& editor, BiasParameters& section);
    ~BiasControls() override;

    void resized() override;

    AttachedToggle enabledToggle;
    AttachedSlider biasSlider;
};
