#pragma once

#include "editor/ComponentWithParamMenu.h"

// A drop-down list of a choice parameter's choices, with the parameter's name above it.
class AttachedCombo : public ComponentWithParamMenu
{
public:
    // Holds the choices as items from its construction on, so the attachment can select the current one at once.
    struct ComboWithItems : public juce::ComboBox
    {
        explicit ComboWithItems (juce::RangedAudioParameter& choiceParameter);
    };

    AttachedCombo (juce::AudioProcessorEditor& editorToAsk, juce::RangedAudioParameter& choiceParameter);
    ~AttachedCombo() override;

    void resized() override;

private:
    ComboWithItems combo;
    juce::Label label;
    juce::ComboBoxParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttachedCombo)
};
