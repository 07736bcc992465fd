#pragma once

#include "editor/AttachedCombo.h"
#include "editor/AttachedSlider.h"
#include "editor/AttachedToggle.h"
#include "engine/LadderParameters.h"

// One control for every parameter of the ladder filter, side by side in a single row.
struct LadderControls : public juce::Component
{
    LadderControls (juce::AudioProcessorEditor& editor, LadderParameters& section);
    ~LadderControls() override;

    void resized() override;

    AttachedToggle enabledToggle;
    AttachedCombo modeCombo;
    AttachedSlider cutoffSlider;
    AttachedSlider resonanceSlider;
    AttachedSlider driveSlider;
};
