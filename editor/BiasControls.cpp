/*
 * Binds the bias section's two parameters to a toggle and a knob and lays them out in one row
 * through SectionGrid.
 */
#include "editor/BiasControls.h"

#include "editor/SectionGrid.h"

BiasControls::BiasControls (juce::AudioProcessorEditor& editor, BiasParameters& section)
    : enabledToggle (editor, *section.biasEnabled),
      biasSlider (editor, *section.bias)
{
    addAndMakeVisible (enabledToggle);
    addAndMakeVisible (biasSlider);
}

BiasControls::~BiasControls() = default;

void BiasControls::resized()
{
    using Track = juce::Grid::TrackInfo;
    using Fr = juce::Grid::Fr;
    using Px = juce::Grid::Px;

    // Tracks and items pair up by position: the toggle keeps 80 pixels and the slider takes the
    // remaining width.
    SectionGrid::layOut (getLocalBounds(),
                         { Track (Px (80)), Track (Fr (1)) },
                         { juce::GridItem (enabledToggle),
                           juce::GridItem (biasSlider) });
}
