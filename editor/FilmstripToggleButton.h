#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// A switch drawn from a strip of two frames (released, pressed) that toggles its switch parameter once per
// mouse press. The button's toggle state only tells whether it is held down; the parameter holds on/off, and
// every value it takes is handed to the owner's callback.
class FilmstripToggleButton : public juce::ToggleButton,
                              private juce::ParameterAttachment
{
public:
    FilmstripToggleButton (juce::RangedAudioParameter& switchParameter, std::function<void (bool)>&& callback);
    ~FilmstripToggleButton() override;

    void setImage (juce::Image image);

    void paint (juce::Graphics& g) override;

private:
    void applyParameterValue (float value);
    void handleButtonState();
    void pushLatchedValue();
    bool beginsNewPress();

    juce::Image filmstrip;
    std::function<void (bool)> stateCallback;
    int frameWidth = 0;
    int frameHeight = 0;
    bool latched = false;

    // The attachment base does not give its parameter away, and a press must read the current value.
    juce::RangedAudioParameter& parameter;

    // The mouse-down time of the press that last toggled: entering the down state again within the same press
    // (dragging back onto the button, JUCE's release flash) must not toggle once more.
    juce::Time handledPressTime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmstripToggleButton)
};
