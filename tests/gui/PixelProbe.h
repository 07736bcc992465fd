#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Paints into an opaque image, so tests can read back what a component or a drawing routine put where.
namespace PixelProbe
{
    juce::Image render (int width, int height, juce::Colour background, const std::function<void (juce::Graphics&)>& draw);

    // Paints a component and its children as its parent would, with the component's own opacity.
    juce::Image renderComponent (juce::Component& component, juce::Colour background);

    // Largest difference of the red, green and blue channels.
    int distance (juce::Colour a, juce::Colour b);

    // Mean brightness of the square of pixels around a point.
    float brightnessAround (const juce::Image& image, juce::Point<int> centre, int radius);

    // What a colour looks like laid over an opaque background.
    juce::Colour over (juce::Colour top, juce::Colour background);
}
