#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Collects the areas that a component is asked to repaint, in its own coordinates, as its window would
// before painting them. It stands in for the component's cached image while it lives, so it suits a
// component painted with paintEntireComponent, which does not use that image.
class RepaintRecorder
{
public:
    explicit RepaintRecorder (juce::Component& component);
    ~RepaintRecorder();

    const juce::RectangleList<int>& getAreas() const { return areas; }
    void clear() { areas.clear(); }

private:
    juce::Component& component;
    juce::RectangleList<int> areas;
};
