/*
 * Ties five controls to the ladder section's parameters at construction and sets them side by side
 * through the shared section grid. The parameter pointers are dereferenced here, so the section
 * must be fully built first.
 */
#include "editor/LadderControls.h"

#include "editor/SectionGrid.h"

LadderControls::LadderControls (juce::AudioProcessorEditor& editor, LadderParameters& section)
    : enabledToggle (editor, *section.ladderEnabled),
      modeCombo (editor, *section.ladderMode),
      cutoffSlider (editor, *section.ladderCutoff),
      resonanceSlider (editor, *section.ladderResonance),
      driveSlider (editor, *section.ladderDrive)
{
    addAndMakeVisible (enabledToggle);
    addAndMakeVisible (modeCombo);
    addAndMakeVisible (cutoffSlider);
    addAndMakeVisible (resonanceSlider);
    addAndMakeVisible (driveSlider);
}

LadderControls::~LadderControls() = default;

void LadderControls::resized()
{
    using Track = juce::Grid::TrackInfo;
    using Fr = juce::Grid::Fr;
    using Px = juce::Grid::Px;

    // Columns and items pair up by position. In a panel 810 pixels wide, the fixed 200 and four
    // gaps of 10 leave 570, so the sliders get 190 each.
    SectionGrid::layOut (getLocalBounds(),
                         { Track (Px (80)), Track (Px (120)), Track (Fr (1)), Track (Fr (1)), Track (Fr (1)) },
                         { juce::GridItem (enabledToggle),
                           juce::GridItem (modeCombo),
                           juce::GridItem (cutoffSlider),
                           juce::GridItem (resonanceSlider),
                           juce::GridItem (driveSlider) });
}
