/*
 * Draws a rotary knob as a disc with a rim and a pointer turned to the slider's position.
 */
#include "gui/LookAndFeel.h"

namespace Gui
{
    void LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
    {
        // The halves are whole numbers: an 82 x 55 area gives min (41, 27) - 4 = 23.
        const auto radius = (float) juce::jmin (width / 2, height / 2) - 4.0f;
        const auto centreX = (float) x + (float) width * 0.5f;
        const auto centreY = (float) y + (float) height * 0.5f;
        const auto disc = juce::Rectangle<float> (centreX - radius, centreY - radius, radius + radius, radius + radius);
        const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x80));
        g.fillEllipse (disc);
        g.setColour (juce::Colours::white);
        g.drawEllipse (disc, 1.0f);

        juce::Path pointer;
        // Built pointing up from the origin, so the rotation turns it about the knob's centre
        // before the translation moves it there.
        pointer.addRectangle (-1.0f, -radius, 2.0f, radius * 0.33f);
        pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (centreX, centreY));
        g.fillPath (pointer);
    }
}
