/*
 * Renders drawing code into a software image and gives the tests simple measures of its pixels.
 * render fills the ground first and then draws, and renderComponent goes through it with the
 * component's own size.
 */
#include "PixelProbe.h"

#include <cstdlib>

namespace PixelProbe
{
    juce::Image render (int width, int height, juce::Colour background, const std::function<void (juce::Graphics&)>& draw)
    {
        // An image without width or height would be invalid, so a zero-height component gets one
        // row of background.
        juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.fillAll (background);
        draw (g);
        return image;
    }

    juce::Image renderComponent (juce::Component& component, juce::Colour background)
    {
        return render (component.getWidth(), component.getHeight(), background,
                       [&] (juce::Graphics& g) { component.paintEntireComponent (g, false); });
    }

    int distance (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs (a.getRed() - b.getRed()),
                           std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()));
    }

    juce::Colour over (juce::Colour top, juce::Colour background)
    {
        // overlaidWith is called on the lower colour and takes the upper one, the reverse of this
        // function's order.
        return background.overlaidWith (top);
    }

    float brightnessAround (const juce::Image& image, juce::Point<int> centre, int radius)
    {
        // A radius of 1 averages 9 pixels; those beyond the image's edge read as transparent black
        // and pull the mean down.
        float sum = 0.0f;
        int count = 0;

        for (int y = centre.y - radius; y <= centre.y + radius; ++y)
            for (int x = centre.x - radius; x <= centre.x + radius; ++x, ++count)
                sum += image.getPixelAt (x, y).getBrightness();

        return sum / (float) count;
    }
}
