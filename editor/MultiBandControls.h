#pragma once

#include "editor/AttachedSlider.h"
#include "editor/AttachedToggle.h"
#include "engine/MultiBandParameters.h"

// One control for every parameter of the two-band stage, side by side in a single row.
struct MultiBandControls : public juce::Component
{
    MultiBandControls (juce::AudioProcessorEditor& editor, MultiBandParameters& section);
    ~MultiBandControls() override;

    void resized() override;

    AttachedToggle enabledToggle;
    AttachedSlider lowVolumeSlider;
    AttachedSlider highVolumeSlider;
    AttachedSlider freqSlider;
};
