/*
 * Assembles the window from child components and connects them to the processor. The meters and
 * the glow pull their levels through the read functions, the bypass callback swaps the background
 * through showPicture, and a section change is stored in the processor before the panels'
 * visibility is updated. The constructor sets the size near its end, because that runs resized,
 * which positions the members set up before it.
 */
#include "editor/TheQuorvelEditor.h"

#include <BinaryData.h>

namespace
{
    constexpr int inputDirection = 0;
    constexpr int outputDirection = 1;
}

// Members are built in declaration order, so onBypass already holds its function when it is moved
// into basicControls.
TheQuorvelEditor::TheQuorvelEditor (TheQuorvelProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit),
      processorRef (processorToEdit),
      basicControls (*this, processorToEdit.getParameterSet().main, std::move (onBypass)),
      biasControls (*this, processorToEdit.getParameterSet().bias),
      distortionControls (*this, processorToEdit.getParameterSet().distortion),
      multiBandControls (*this, processorToEdit.getParameterSet().multiBand),
      ladderControls (*this, processorToEdit.getParameterSet().ladder)
{
    enabledImage = juce::ImageCache::getFromMemory (BinaryData::TheQuorvelDefault_jpg, BinaryData::TheQuorvelDefault_jpgSize);
    bypassedImage = juce::ImageCache::getFromMemory (BinaryData::TheQuorvelBypassed_jpg, BinaryData::TheQuorvelBypassed_jpgSize);
    // Both pictures must be loaded by now, since showPicture ignores an invalid image.
    showPicture (processorRef.getParameterSet().main.pluginEnabled->get());

    logoImage = juce::ImageCache::getFromMemory (BinaryData::corvantisaudiologo_png, BinaryData::corvantisaudiologo_pngSize);
    logo.setImage (logoImage);

    sectionSelector.addSectionHeading ("Main");
    sectionSelector.addItem ("Bias", 1);
    sectionSelector.addItem ("Distortion", 2);
    sectionSelector.addItem ("Multi-band", 3);
    sectionSelector.addSectionHeading ("Others");
    sectionSelector.addItem ("Ladder filter", 4);
    // Restores the section kept by the processor. The stored index counts from 0 and the combo ids
    // from 1, so a stored 2 selects Multi-band, id 3.
    sectionSelector.setSelectedId (processorRef.selectedSection + 1, juce::dontSendNotification);
    sectionSelector.onChange = [this] { onSectionChanged(); };

    // The glow and the meters repaint the window many times a second; buffered, the pictures beneath them
    // are copied rather than scaled again.
    background.setBufferedToImage (true);
    logo.setBufferedToImage (true);

    // Later children are drawn over earlier ones: the full-window picture must come first, or it
    // would hide the glow and the meters.
    addAndMakeVisible (background);
    addAndMakeVisible (overlay);
    addAndMakeVisible (inputLeftMeter);
    addAndMakeVisible (inputRightMeter);
    addAndMakeVisible (outputLeftMeter);
    addAndMakeVisible (outputRightMeter);
    addAndMakeVisible (basicControls);
    addAndMakeVisible (logo);
    addAndMakeVisible (version);

    sectionLabel.setJustificationType (juce::Justification::centredRight);
    sectionLabel.attachToComponent (&sectionSelector, true);

    updateSectionVisibility();

    setSize (850, 600);
    setResizable (false, false);
}

TheQuorvelEditor::~TheQuorvelEditor() = default;

void TheQuorvelEditor::paint (juce::Graphics&) {}

void TheQuorvelEditor::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    // At 850 x 600 the logo's box starts at 580, 465 and the version's at 580, 515. The two
    // overlap on purpose of the offsets: text centred in the lower box falls near the logo's
    // bottom edge.
    logo.setBounds ((int) ((float) width - 250.0f - 20.0f), (int) ((float) height - 125.0f - 10.0f), 250, 125);
    version.setBounds (logo.getX(), (int) ((float) height - 125.0f + 40.0f), 250, 125);
    basicControls.setBounds (0, 0, width, height);
    background.setBoundsRelative (0.0f, 0.0f, 1.0f, 1.0f);
    overlay.setBoundsRelative (0.0f, 0.0f, 1.0f, 1.0f);

    auto area = getLocalBounds();
    area.removeFromTop (40);
    area.removeFromBottom (40);
    // Strips are cut from the bottom up, so the order sets their places: at height 600 the panels
    // take 405 to 560 and the selector's strip 365 to 405.
    const auto panelStrip = area.removeFromBottom (155);
    const auto selectorStrip = area.removeFromBottom (40);
    sectionSelector.setBounds (selectorStrip.withSizeKeepingCentre (200, 24));

    const auto meterHeight = (int) (0.3f * (float) height);
    inputLeftMeter.setBounds (34, 20, 6, meterHeight);
    inputRightMeter.setBounds (44, 20, 6, meterHeight);
    // At width 850 these two cover 806 to 812 and 816 to 822, with a gap of 4 pixels as on the
    // input side.
    outputLeftMeter.setBounds (width - 44, 20, 6, meterHeight);
    outputRightMeter.setBounds (width - 34, 20, 6, meterHeight);

    // The four panels share one rectangle, which works because updateSectionVisibility leaves at
    // most one of them visible.
    const auto panelArea = panelStrip.reduced (20, 0);
    biasControls.setBounds (panelArea);
    distortionControls.setBounds (panelArea);
    multiBandControls.setBounds (panelArea);
    ladderControls.setBounds (panelArea);
}

void TheQuorvelEditor::updateSectionVisibility()
{
    // With nothing selected JUCE returns 0, which matches no panel and hides all four.
    const auto selected = sectionSelector.getSelectedId();
    biasControls.setVisible (selected == 1);
    distortionControls.setVisible (selected == 2);
    multiBandControls.setVisible (selected == 3);
    ladderControls.setVisible (selected == 4);
}

Gui::LevelValues TheQuorvelEditor::readInputLeftLevels() const
{
    // The peak is read per direction, not per channel, so the left and right meters of a pair
    // differ in their RMS value alone.
    return { processorRef.getRmsLevelLeft (inputDirection), processorRef.getPeakLevel (inputDirection) };
}

Gui::LevelValues TheQuorvelEditor::readInputRightLevels() const
{
    return { processorRef.getRmsLevelRight (inputDirection), processorRef.getPeakLevel (inputDirection) };
}

Gui::LevelValues TheQuorvelEditor::readOutputLeftLevels() const
{
    return { processorRef.getRmsLevelLeft (outputDirection), processorRef.getPeakLevel (outputDirection) };
}

Gui::LevelValues TheQuorvelEditor::readOutputRightLevels() const
{
    return { processorRef.getRmsLevelRight (outputDirection), processorRef.getPeakLevel (outputDirection) };
}

Gui::LevelValues TheQuorvelEditor::readOverlayLevels() const
{
    return readInputLeftLevels();
}

void TheQuorvelEditor::showPicture (bool effectEnabled)
{
    const auto& picture = effectEnabled ? enabledImage : bypassedImage;

    // An image that failed to load leaves the current picture in place.
    if (picture.isValid())
    {
        background.setImage (picture, juce::RectanglePlacement::fillDestination);
        // The picture covers the whole window, so its buffered copy needs no alpha channel.
        background.setOpaque (true);
    }
}

void TheQuorvelEditor::onSectionChanged()
{
    // Must run before the editor closes to be remembered: the processor outlives the editor, and
    // the next one reads this index in its constructor.
    processorRef.selectedSection = sectionSelector.getSelectedId() - 1;
    updateSectionVisibility();
}
