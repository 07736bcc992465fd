/*
 * Hands out references to the editor's private members through static functions, so tests read and
 * drive the real objects and no copies. The references last only as long as the editor does.
 * Components come back mutable, so a test can select, paint or hide them, while the pictures and
 * the bypass callback are const.
 */
#pragma once

#include "editor/TheQuorvelEditor.h"

// Reaches the editor's private members, so tests can check what each one shows and where it lies.
struct TheQuorvelEditorInspector
{
    using Editor = TheQuorvelEditor;

    static Gui::GradientLevelMeter& inputLeftMeter (Editor& e)   { return e.inputLeftMeter; }
    static Gui::GradientLevelMeter& inputRightMeter (Editor& e)  { return e.inputRightMeter; }
    static Gui::GradientLevelMeter& outputLeftMeter (Editor& e)  { return e.outputLeftMeter; }
    static Gui::GradientLevelMeter& outputRightMeter (Editor& e) { return e.outputRightMeter; }
    static Gui::AnimatedOverlay& overlay (Editor& e)             { return e.overlay; }
    static juce::ImageComponent& background (Editor& e)          { return e.background; }
    // Copy the image, as the reopening test does, if it has to outlast the window.
    static const juce::Image& enabledImage (Editor& e)           { return e.enabledImage; }
    static const juce::Image& bypassedImage (Editor& e)          { return e.bypassedImage; }
    static juce::ImageComponent& logo (Editor& e)                { return e.logo; }
    static const juce::Image& logoImage (Editor& e)              { return e.logoImage; }
    static VersionComponent& version (Editor& e)                 { return e.version; }
    // Returned as the function object itself, so a test can see whether it is empty without
    // calling it.
    static const std::function<void (bool)>& onBypass (Editor& e) { return e.onBypass; }
    // The selector, its label and the four section panels have no parent, so a search through the
    // window's children would not find them.
    static juce::ComboBox& sectionSelector (Editor& e)           { return e.sectionSelector; }
    static juce::Label& sectionLabel (Editor& e)                 { return e.sectionLabel; }
    static BasicControls& basicControls (Editor& e)              { return e.basicControls; }
    static BiasControls& biasControls (Editor& e)                { return e.biasControls; }
    static DistortionControls& distortionControls (Editor& e)    { return e.distortionControls; }
    static MultiBandControls& multiBandControls (Editor& e)      { return e.multiBandControls; }
    static LadderControls& ladderControls (Editor& e)            { return e.ladderControls; }
};
