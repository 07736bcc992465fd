/*
 * Turns moves, presses and releases into mouse events for one desktop window. The public calls
 * change only the stored position or buttons, then send delivers the whole current state, so a
 * move between press and release becomes a drag.
 */
#include "widgets/MouseDriver.h"

namespace
{
    // Apart enough for JUCE to tell the events apart, close enough for two clicks to make a double-click.
    constexpr juce::int64 millisecondsBetweenEvents = 40;
}

MouseDriver::MouseDriver (juce::Component& windowOnDesktop)
    : window (windowOnDesktop),
      time (juce::Time::currentTimeMillis())
{
}

void MouseDriver::moveTo (juce::Component& target, juce::Point<int> localPosition)
{
    position = target.localPointToGlobal (localPosition);
    send();
}

void MouseDriver::moveTo (juce::Component& target)
{
    moveTo (target, target.getLocalBounds().getCentre());
}

void MouseDriver::press (juce::ModifierKeys::Flags button)
{
    // Buttons add up until release, which lets go of all of them at once.
    buttons |= button;
    send();
}

void MouseDriver::release()
{
    buttons = 0;
    send();
}

void MouseDriver::click (juce::Component& target, juce::ModifierKeys::Flags button)
{
    moveTo (target);
    press (button);
    release();
}

void MouseDriver::doubleClick (juce::Component& target)
{
    click (target);
    // No move in between: the two presses are 80 ms apart at the same spot.
    press();
    release();
}

void MouseDriver::send()
{
    auto* peer = window.getPeer();
    jassert (peer != nullptr);

    juce::Desktop::setMousePosition (position);

    const auto mods = keys.withoutMouseButtons().withFlags (buttons);
    juce::ModifierKeys::currentModifiers = mods;
    // Event time advances by a fixed step, so click timing does not depend on how fast the test
    // runs.
    time += millisecondsBetweenEvents;

    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                            peer->globalToLocal (position.toFloat()),
                            mods,
                            juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation,
                            time);
}
