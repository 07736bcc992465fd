/*
 * Puts a rotary slider bound to a parameter between two equal margins, the upper one leaving room
 * for the attached name label.
 */
#include "editor/AttachedSlider.h"

namespace
{
    constexpr int knobInset = 40;
    constexpr int valueBoxWidth = 75;
    constexpr int valueBoxHeight = 25;
}

AttachedSlider::AttachedSlider (juce::AudioProcessorEditor& editorToAsk, juce::RangedAudioParameter& boundParameter)
    : ComponentWithParamMenu (editorToAsk, boundParameter),
      label ({}, boundParameter.name),
      attachment (boundParameter, slider)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, true, valueBoxWidth, valueBoxHeight);
    // Passes the slider's mouse events, and those of its value box, to the base's mouseUp, which
    // opens the host menu.
    slider.addMouseListener (this, true);

    addAndMakeVisible (slider);
    addAndMakeVisible (label);

    slider.setTextValueSuffix (" " + boundParameter.label);
    label.attachToComponent (&slider, false);
    label.setJustificationType (juce::Justification::centred);
}

AttachedSlider::~AttachedSlider() = default;

void AttachedSlider::resized()
{
    // At a height of 200 the slider starts at 40 and is 120 high; below 80 the height stops at
    // zero instead of going negative.
    slider.setBounds (0, knobInset, getWidth(), juce::jmax (0, getHeight() - 2 * knobInset));
}
