#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Base of every control bound to a parameter: releasing the right mouse button over it opens the host's own
// menu for that parameter.
class ComponentWithParamMenu : public juce::Component
{
public:
    ComponentWithParamMenu (juce::AudioProcessorEditor& editorToAsk, juce::RangedAudioParameter& boundParameter);
    ~ComponentWithParamMenu() override;

    void mouseUp (const juce::MouseEvent& event) override;

private:
    juce::AudioProcessorEditor& editor;
    juce::RangedAudioParameter& parameter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentWithParamMenu)
};
