#pragma once

#include "editor/BasicControls.h"
#include "editor/BiasControls.h"
#include "editor/DistortionControls.h"
#include "editor/LadderControls.h"
#include "editor/MultiBandControls.h"
#include "editor/VersionComponent.h"
#include "engine/TheQuorvelProcessor.h"
#include "gui/AnimatedOverlay.h"
#include "gui/GradientLevelMeter.h"

#include <functional>

// The plug-in's fixed 850 x 600 window: the pedal picture, which follows the footswitch, the glow over its
// lamp, four level meters, the footswitch and three knobs, the logo and the version. The section panels and
// their selector are built and laid out but never added to the window; the host reaches those parameters.
class TheQuorvelEditor : public juce::AudioProcessorEditor
{
public:
    explicit TheQuorvelEditor (TheQuorvelProcessor& processorToEdit);
    ~TheQuorvelEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void updateSectionVisibility();

private:
    friend struct TheQuorvelEditorInspector;

    Gui::LevelValues readInputLeftLevels() const;
    Gui::LevelValues readInputRightLevels() const;
    Gui::LevelValues readOutputLeftLevels() const;
    Gui::LevelValues readOutputRightLevels() const;
    Gui::LevelValues readOverlayLevels() const;

    void showPicture (bool effectEnabled);
    void onSectionChanged();

    TheQuorvelProcessor& processorRef;
    Gui::GradientLevelMeter inputLeftMeter { [this] { return readInputLeftLevels(); } };
    Gui::GradientLevelMeter inputRightMeter { [this] { return readInputRightLevels(); } };
    Gui::GradientLevelMeter outputLeftMeter { [this] { return readOutputLeftLevels(); } };
    Gui::GradientLevelMeter outputRightMeter { [this] { return readOutputRightLevels(); } };
    Gui::AnimatedOverlay overlay { [this] { return readOverlayLevels(); } };

    // The footswitch's callback touches these, so they are built before it and destroyed after it.
    juce::ImageComponent background;
    juce::Image enabledImage;
    juce::Image bypassedImage;

    juce::ImageComponent logo;
    juce::Image logoImage;
    VersionComponent version;

    // Handed over to the footswitch, which owns it from then on.
    std::function<void (bool)> onBypass = [this] (bool effectEnabled) { showPicture (effectEnabled); };

    juce::ComboBox sectionSelector;
    juce::Label sectionLabel { {}, "Audio effect: " };

    BasicControls basicControls;
    BiasControls biasControls;
    DistortionControls distortionControls;
    MultiBandControls multiBandControls;
    LadderControls ladderControls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TheQuorvelEditor)
};
