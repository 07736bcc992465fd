/*
 * Binds a tick box to a parameter and stretches it over the whole component.
 */
#include "editor/AttachedToggle.h"

AttachedToggle::AttachedToggle (juce::AudioProcessorEditor& editorToAsk, juce::RangedAudioParameter& boundParameter)
    : ComponentWithParamMenu (editorToAsk, boundParameter),
      toggle (boundParameter.name),
      attachment (boundParameter, toggle)
{
    // Lets the base's mouseUp see right-button releases over the box.
    toggle.addMouseListener (this, true);
    addAndMakeVisible (toggle);
}

AttachedToggle::~AttachedToggle() = default;

void AttachedToggle::resized()
{
    toggle.setBounds (getLocalBounds());
}
