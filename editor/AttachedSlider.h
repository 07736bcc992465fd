#pragma once

#include "editor/ComponentWithParamMenu.h"

// A rotary knob bound to a parameter, with the parameter's name above it and a read-only value box below.
class AttachedSlider : public ComponentWithParamMenu
{
public:
    AttachedSlider (juce::AudioProcessorEditor& editorToAsk, juce::RangedAudioParameter& boundParameter);
    ~AttachedSlider() override;

    void resized() override;

private:
    // The slider comes before the attachment, so the attachment's first update finds it in place.
    juce::Slider slider;
    juce::Label label;
    juce::SliderParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttachedSlider)
};
