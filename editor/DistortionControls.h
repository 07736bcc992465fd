#pragma once

#include "editor/AttachedCombo.h"
#include "editor/AttachedSlider.h"
#include "editor/AttachedToggle.h"
#include "engine/DistortionParameters.h"

// One control for every parameter of the distortion stage, side by side in a single row.
struct DistortionControls : public juce::Component
{
    DistortionControls (juce::AudioProcessorEditor& editor, DistortionParameters& section);
    ~DistortionControls() override;

    void resized() override;

    AttachedToggle enabledToggle;
    AttachedSlider lowpassSlider;
    AttachedSlider highpassSlider;
    AttachedSlider mixSlider;
    AttachedSlider inGainSlider;
    AttachedSlider compGainSlider;
    AttachedCombo typeCombo;
    AttachedCombo oversamplerCombo;
};
