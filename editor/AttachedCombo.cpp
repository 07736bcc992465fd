/*
 * Fills a combo box from a choice parameter, binds the two and centres the box in the component.
 * The items must exist before the attachment is built, which the member order ensures.
 */
#include "editor/AttachedCombo.h"

namespace
{
    constexpr int maximumComboWidth = 150;
    constexpr int comboHeight = 24;
}

AttachedCombo::ComboWithItems::ComboWithItems (juce::RangedAudioParameter& choiceParameter)
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&choiceParameter);
    jassert (choice != nullptr);

    // Item ids start at 1, because JUCE's combo box uses id 0 for "nothing selected".
    if (choice != nullptr)
        addItemList (choice->choices, 1);
}

AttachedCombo::AttachedCombo (juce::AudioProcessorEditor& editorToAsk, juce::RangedAudioParameter& choiceParameter)
    : ComponentWithParamMenu (editorToAsk, choiceParameter),
      combo (choiceParameter),
      label ({}, choiceParameter.name),
      attachment (choiceParameter, combo)
{
    // The combo covers this component's middle and takes its own mouse events; listening to it and
    // its children lets mouseUp see right-button releases there.
    combo.addMouseListener (this, true);

    addAndMakeVisible (combo);
    addAndMakeVisible (label);

    label.attachToComponent (&combo, false);
    label.setJustificationType (juce::Justification::centred);
}

AttachedCombo::~AttachedCombo() = default;

void AttachedCombo::resized()
{
    // In a 200 by 60 area the box is 150 wide and starts at (25, 18).
    const auto width = juce::jmin (getWidth(), maximumComboWidth);
    combo.setBounds ((getWidth() - width) / 2, (getHeight() - comboHeight) / 2, width, comboHeight);
}
