#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The product's name and version, printed under the maker's logo.
class VersionComponent : public juce::Component
{
public:
    VersionComponent();
    ~VersionComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionComponent)
};
