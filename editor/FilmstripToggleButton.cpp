/*
 * Turns mouse presses into on/off changes of a parameter. A state change of the button redraws it
 * as held or released, and a new press also flips the parameter; the attachment then reports the
 * parameter's value to the owner's callback, whether the change came from here or from the host.
 */
#include "editor/FilmstripToggleButton.h"

namespace
{
    constexpr int framesInStrip = 2;

    bool isSwitchedOn (const juce::RangedAudioParameter& parameter)
    {
        return parameter.getValue() >= 0.5f;
    }
}

FilmstripToggleButton::FilmstripToggleButton (juce::RangedAudioParameter& switchParameter,
                                              std::function<void (bool)>&& callback)
    : juce::ToggleButton (switchParameter.name),
      juce::ParameterAttachment (switchParameter, [this] (float value) { applyParameterValue (value); }),
      stateCallback (std::move (callback)),
      latched (isSwitchedOn (switchParameter)),
      parameter (switchParameter)
{
    // A stored value between the two states becomes a clean on or off that the host is told about.
    pushLatchedValue();
    // Hooked up only once the members are ready. The initial update then calls the owner's
    // callback before the constructor returns, so whatever it uses must already exist.
    onStateChange = [this] { handleButtonState(); };
    sendInitialUpdate();
}

FilmstripToggleButton::~FilmstripToggleButton() = default;

void FilmstripToggleButton::setImage (juce::Image image)
{
    filmstrip = image;

    if (filmstrip.isValid())
    {
        // The frames lie side by side: a 200 by 100 strip holds two of 100 by 100.
        frameWidth = filmstrip.getWidth() / framesInStrip;
        frameHeight = filmstrip.getHeight();
    }

    repaint();
}

void FilmstripToggleButton::paint (juce::Graphics& g)
{
    if (! filmstrip.isValid())
        return;

    const auto frame = getToggleState() ? 1 : 0;
    g.drawImage (filmstrip, 0, 0, getWidth(), getHeight(), frame * frameWidth, 0, frameWidth, frameHeight, false);
}

void FilmstripToggleButton::applyParameterValue (float value)
{
    if (stateCallback != nullptr)
        stateCallback (value >= 0.5f);
}

void FilmstripToggleButton::handleButtonState()
{
    const auto isHeld = getState() == buttonDown;
    // Silent, so that setting the toggle state does not call this handler again.
    setToggleState (isHeld, juce::dontSendNotification);

    if (isHeld && beginsNewPress())
    {
        // Flips the parameter's current value rather than latched, which goes stale when the host
        // moves the parameter.
        latched = ! isSwitchedOn (parameter);
        pushLatchedValue();
    }
}

void FilmstripToggleButton::pushLatchedValue()
{
    setValueAsCompleteGesture (latched ? 1.0f : 0.0f);
}

bool FilmstripToggleButton::beginsNewPress()
{
    for (const auto& source : juce::Desktop::getInstance().getMouseSources())
    {
        // Only a pointer that is pressed on this button counts, so a down state from the keyboard
        // changes the picture but not the parameter.
        if (source.isDragging() && source.getComponentUnderMouse() == this)
        {
            const auto pressTime = source.getLastMouseDownTime();

            if (pressTime == handledPressTime)
                return false;

            handledPressTime = pressTime;
            return true;
        }
    }

    return false;
}
