/*
 * Renders a component into an image at physical pixel size, then draws that image scaled back to
 * the component's bounds on each paint.
 */
#include "gui/StaticDrawingBuffer.h"

namespace Gui
{
    StaticDrawingBuffer::StaticDrawingBuffer (juce::Component& component)
        : owner (component)
    {
    }

    void StaticDrawingBuffer::paint (juce::Graphics& g)
    {
        const auto bounds = owner.getLocalBounds();

        if (bounds.isEmpty() || owner.getAlpha() <= 0.0f)
            return;

        const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto pixelBounds = bounds * pixelScale;

        if (image.isNull() || image.getBounds() != pixelBounds || scale != pixelScale)
        {
            image = juce::Image (juce::Image::ARGB, juce::jmax (1, pixelBounds.getWidth()), juce::jmax (1, pixelBounds.getHeight()), true);
            scale = pixelScale;

            juce::Graphics imageGraphics (image);
            imageGraphics.addTransform (juce::AffineTransform::scale (pixelScale));
            // The true makes the component ignore its own alpha. The image therefore holds
            // full-strength pixels, and a later change of opacity needs no new rendering.
            owner.paintEntireComponent (imageGraphics, true);
        }

        g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
        g.drawImageTransformed (image, juce::AffineTransform::scale ((float) bounds.getWidth() / (float) image.getWidth(),
                                                                     (float) bounds.getHeight() / (float) image.getHeight()));
    }

    bool StaticDrawingBuffer::invalidateAll()
    {
        return true;
    }

    bool StaticDrawingBuffer::invalidate (const juce::Rectangle<int>&)
    {
        // True lets the repaint carry on to the parent; the image is left alone.
        return true;
    }

    void StaticDrawingBuffer::releaseResources()
    {
        // A null image makes the next visible paint render the component again.
        image = {};
    }
}
