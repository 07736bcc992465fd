#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Plays mouse events into a window on the desktop the way JUCE's X11 peer does: the pointer is moved for
// real (JUCE asks the live position whether the mouse is over a component) and each event goes through the
// window's peer, so JUCE's own mouse sources, hit-testing, drags and multiple-click counting apply.
class MouseDriver
{
public:
    explicit MouseDriver (juce::Component& window);

    void moveTo (juce::Component& target, juce::Point<int> localPosition);
    void moveTo (juce::Component& target);
    void press (juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier);
    void release();
    void click (juce::Component& target, juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier);
    void doubleClick (juce::Component& target);

    juce::Point<int> screenPosition() const { return position; }

    // Keys held with the following events, as JUCE tracks them.
    juce::ModifierKeys keys;

private:
    void send();

    juce::Component& window;
    juce::Point<int> position;
    int buttons = 0;
    juce::int64 time;
};
