/*
 * Ties a toggle and three sliders to the two-band section's parameters at construction and sets
 * them in one row through the shared section grid.
 */
#include "editor/MultiBandControls.h"

#include "editor/SectionGrid.h"

MultiBandControls::MultiBandControls (juce::AudioProcessorEditor& editor, MultiBandParameters& section)
    : enabledToggle (editor, *section.multiBandEnabled),
      lowVolumeSlider (editor, *section.multiBandLowVolume),
      highVolumeSlider (editor, *section.multiBandHighVolume),
      freqSlider (editor, *section.multiBandFreq)
{
    addAndMakeVisible (enabledToggle);
    addAndMakeVisible (lowVolumeSlider);
    addAndMakeVisible (highVolumeSlider);
    addAndMakeVisible (freqSlider);
}

MultiBandControls::~MultiBandControls() = default;

void MultiBandControls::resized()
{
    using Track = juce::Grid::TrackInfo;
    using Fr = juce::Grid::Fr;
    using Px = juce::Grid::Px;

    // The frequency slider comes first on screen although it is declared last. At 810 pixels wide,
    // 80 for the toggle and three gaps of 10 leave 700, about 233 per slider.
    SectionGrid::layOut (getLocalBounds(),
                         { Track (Px (80)), Track (Fr (1)), Track (Fr (1)), Track (Fr (1)) },
                         { juce::GridItem (enabledToggle),
                           juce::GridItem (freqSlider),
                           juce::GridItem (lowVolumeSlider),
                           juce::GridItem (highVolumeSlider) });
}
