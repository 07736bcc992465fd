/*
 * Builds the pedal's footswitch and knobs, each bound to its own parameter, and places them at
 * fixed sizes relative to the window's edges and centre. The bypass callback is handed on to the
 * footswitch, which calls it with the switch state.
 */
#include "editor/BasicControls.h"

#include <BinaryData.h>

BasicControls::BasicControls (juce::AudioProcessorEditor& editor, MainParameters& parameters,
                              std::function<void (bool)>&& onBypass)
    : footswitch (editor, *parameters.pluginEnabled, std::move (onBypass)),
      inputSlider (editor, *parameters.inputGainUi),
      outputSlider (editor, *parameters.outputGainUi),
      mixSlider (editor, *parameters.mix)
{
    sliderLookAndFeel.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);

    footswitch.setImage (juce::ImageCache::getFromMemory (BinaryData::FootSwitch_png, BinaryData::FootSwitch_pngSize));

    // The knobs keep only a pointer to this look and feel, so it has to stay alive as long as they
    // do.
    for (auto* knob : { &inputSlider, &outputSlider, &mixSlider })
        knob->setLookAndFeel (&sliderLookAndFeel);

    // The glow and the meters repaint the window many times a second; the controls beneath them
    // change only when they are used or their parameters move.
    for (auto* control : std::initializer_list<juce::Component*> { &footswitch, &inputSlider, &outputSlider, &mixSlider })
        control->setBufferedToImage (true);

    addAndMakeVisible (footswitch);
    addAndMakeVisible (inputSlider);
    addAndMakeVisible (outputSlider);
    addAndMakeVisible (mixSlider);
}

BasicControls::~BasicControls() = default;

void BasicControls::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto half = width / 2;

    // Measured up from the bottom edge: at a height of 600 the footswitch starts at 462 and the
    // mix knob at 292.
    footswitch.setBounds (half - 45, height - 138, 110, 108);
    mixSlider.setBounds ((int) (half - 37.96296296296297), height - 308, 68, 133);

    // The side knobs follow the height instead: 600 gives 10 + 180 = 190.
    const auto knobRowTop = 10 + (int) (0.3f * (float) height);
    inputSlider.setBounds (0, knobRowTop, 82, 160);
    outputSlider.setBounds (width - 82, knobRowTop, 82, 160);
}
