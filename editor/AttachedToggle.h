#pragma once

#include "editor/ComponentWithParamMenu.h"

// A tick box bound to a switch parameter, labelled with the parameter's name.
class AttachedToggle : public ComponentWithParamMenu
{
public:
    AttachedToggle (juce::AudioProcessorEditor& editorToAsk, juce::RangedAudioParameter& boundParameter);
    ~AttachedToggle() override;

    void resized() override;

private:
    juce::ToggleButton toggle;
    juce::ButtonParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttachedToggle)
};
