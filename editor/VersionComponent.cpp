/*
 * Draws one fixed line of white text in the middle of its bounds, ending in an ellipsis if too
 * narrow.
 */
#include "editor/VersionComponent.h"

VersionComponent::VersionComponent() = default;

VersionComponent::~VersionComponent() = default;

void VersionComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.setFont (14.0f);
    g.drawText ("The Quorvel v1.1", getLocalBounds().toFloat(), juce::Justification::centred, true);
}

void VersionComponent::resized() {}
