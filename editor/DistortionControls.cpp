/*
 * Binds each distortion parameter to a toggle, knob or drop-down list and lays them out in one row
 * through SectionGrid. The constructor only creates and shows the controls; their places come from
 * resized, so a new control needs an entry in both.
 */
#include "editor/DistortionControls.h"

#include "editor/SectionGrid.h"

// The controls are built in the order the header declares them, which has no bearing on their
// order on screen.
DistortionControls::DistortionControls (juce::AudioProcessorEditor& editor, DistortionParameters& section)
    : enabledToggle (editor, *section.distortionEnabled),
      lowpassSlider (editor, *section.distortionLowpass),
      highpassSlider (editor, *section.distortionHighpass),
      mixSlider (editor, *section.distortionMix),
      inGainSlider (editor, *section.distortionInGain),
      compGainSlider (editor, *section.distortionCompGain),
      typeCombo (editor, *section.distortionType),
      oversamplerCombo (editor, *section.distortionOversampler)
{
    addAndMakeVisible (enabledToggle);
    addAndMakeVisible (typeCombo);
    addAndMakeVisible (lowpassSlider);
    addAndMakeVisible (highpassSlider);
    addAndMakeVisible (mixSlider);
    addAndMakeVisible (inGainSlider);
    addAndMakeVisible (compGainSlider);
    addAndMakeVisible (oversamplerCombo);
}

DistortionControls::~DistortionControls() = default;

void DistortionControls::resized()
{
    using Track = juce::Grid::TrackInfo;
    using Fr = juce::Grid::Fr;
    using Px = juce::Grid::Px;

    // Tracks and items pair up by position, so the two lists must change together. The fixed
    // tracks take 80 + 120 + 120 = 320 pixels and the five knobs share the rest: of 1000 pixels,
    // gaps aside, each gets 136. From in gain to mix, the knobs follow the order in which
    // StageFloor::process applies those values.
    SectionGrid::layOut (getLocalBounds(),
                         { Track (Px (80)), Track (Px (120)),
                           Track (Fr (1)), Track (Fr (1)), Track (Fr (1)), Track (Fr (1)), Track (Fr (1)),
                           Track (Px (120)) },
                         { juce::GridItem (enabledToggle),
                           juce::GridItem (typeCombo),
                           juce::GridItem (inGainSlider),
                           juce::GridItem (highpassSlider),
                           juce::GridItem (lowpassSlider),
                           juce::GridItem (compGainSlider),
                           juce::GridItem (mixSlider),
                           juce::GridItem (oversamplerCombo) });
}
