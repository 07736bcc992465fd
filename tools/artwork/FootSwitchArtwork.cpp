/*
 * Draws a footswitch as a strip of two 200 by 192 frames, released on the left and pressed on the
 * right. drawFootSwitchStrip moves the origin to a frame, and drawFrame paints washer, nut, shaft
 * and cap around a shared centre, from the widest to the narrowest, so that each covers the middle
 * of the one before. The pressed flag reaches only the shaft and cap; washer and nut are the same
 * in both frames.
 */
#include "FootSwitchArtwork.h"

using juce::Colour;
using juce::ColourGradient;
using juce::Point;
using juce::Rectangle;

namespace
{
    const Point<float> centre { 100.0f, 96.0f };

    juce::Path circle (Point<float> c, float radius)
    {
        juce::Path p;
        p.addEllipse (Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (c));
        return p;
    }

    ColourGradient chrome (Point<float> c, float radius, Colour light, Colour dark)
    {
        // The line runs from upper left to lower right, and 0.7 of the radius on both axes puts
        // its ends almost on the circle. The close stops at 0.45 and 0.55 make an abrupt change of
        // tone, like a reflection.
        ColourGradient g (light, c.x - radius * 0.7f, c.y - radius * 0.7f, dark, c.x + radius * 0.7f, c.y + radius * 0.7f, false);
        g.addColour (0.45, light.interpolatedWith (dark, 0.25f));
        g.addColour (0.55, dark.brighter (0.6f));
        return g;
    }

    void drawWasher (juce::Graphics& g)
    {
        // Radius 86, offset 3 and blur 7 add up to 96, the distance from the centre to the frame's
        // bottom edge.
        juce::DropShadow (juce::Colours::black.withAlpha (0.75f), 7, { 0, 3 }).drawForPath (g, circle (centre, 86.0f));
        g.setGradientFill (chrome (centre, 86.0f, Colour (0xffeeeeee), Colour (0xff5c5c60)));
        g.fillPath (circle (centre, 86.0f));
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.strokePath (circle (centre, 86.0f), juce::PathStrokeType (1.5f));
        g.strokePath (circle (centre, 78.0f), juce::PathStrokeType (1.0f));
    }

    void drawNut (juce::Graphics& g)
    {
        const float radius = 74.0f;
        juce::Path hexagon;
        hexagon.addPolygon (centre, 6, radius, juce::MathConstants<float>::pi / 6.0f);
        juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 5, { 0, 2 }).drawForPath (g, hexagon);

        // Each face of the nut turns to the light by a different amount.
        for (int i = 0; i < 6; ++i)
        {
            // Starts at the angle used for the hexagon, so that the facets meet its corners.
            const float a0 = juce::MathConstants<float>::pi / 6.0f + juce::MathConstants<float>::twoPi * (float) i / 6.0f;
            const float a1 = a0 + juce::MathConstants<float>::twoPi / 6.0f;
            juce::Path facet;
            facet.startNewSubPath (centre.getPointOnCircumference (radius, a0));
            facet.lineTo (centre.getPointOnCircumference (radius, a1));
            facet.lineTo (centre.getPointOnCircumference (radius * 0.84f, a1));
            facet.lineTo (centre.getPointOnCircumference (radius * 0.84f, a0));
            facet.closeSubPath();
            // Brightest towards the upper left. The first face has its middle at 60 degrees, and
            // cos 105 degrees is about -0.26, giving light 0.38 and grey 0.50; the fifth, at 300
            // degrees, reaches grey 0.86.
            const float light = 0.5f + 0.45f * std::cos ((a0 + a1) * 0.5f + juce::MathConstants<float>::pi * 0.25f);
            g.setColour (Colour::greyLevel (0.25f + 0.65f * light));
            g.fillPath (facet);
        }

        g.setGradientFill (chrome (centre, radius, Colour (0xffdcdcde), Colour (0xff606064)));
        // A radius of about 62 covers the facets' straight inner edges yet stays inside the
        // hexagon's flat sides, about 64 from the centre.
        g.fillPath (circle (centre, radius * 0.84f));
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.strokePath (hexagon, juce::PathStrokeType (1.2f));
    }

    void drawShaft (juce::Graphics& g, bool pressed)
    {
        g.setColour (Colour (pressed ? 0xff1a1a1c : 0xff2a2a2d));
        g.fillPath (circle (centre, 54.0f));

        // Gives rings at 44, 46.5, 49 and 51.5, outside the released cap's radius of 42.
        for (float r = 44.0f; r < 54.0f; r += 2.5f)
        {
            g.setColour (juce::Colours::white.withAlpha (0.12f));
            g.strokePath (circle (centre, r), juce::PathStrokeType (0.8f));
        }
    }

    void drawCap (juce::Graphics& g, bool pressed)
    {
        // A smaller, lower cap with a shorter shadow looks sunk. At 39 plus 2.5 it still clears
        // the innermost ring.
        const float radius = pressed ? 39.0f : 42.0f;
        const auto c = centre.translated (0.0f, pressed ? 2.5f : 0.0f);

        juce::DropShadow (juce::Colours::black.withAlpha (0.8f), pressed ? 3 : 7, { 0, pressed ? 1 : 4 })
            .drawForPath (g, circle (c, radius));

        g.setGradientFill (ColourGradient (pressed ? Colour (0xffbdbdc0) : Colour (0xfffafafa), c.x, c.y - radius,
                                           pressed ? Colour (0xff3c3c40) : Colour (0xff505054), c.x, c.y + radius, false));
        g.fillPath (circle (c, radius));

        // Runs opposite to the rim's gradient, dark at the top and light at the bottom, so that
        // the middle looks hollow.
        g.setGradientFill (ColourGradient (Colour (pressed ? 0xff8e8e92 : 0xffc8c8cc), c.x, c.y + radius * 0.8f,
                                           Colour (pressed ? 0xff4e4e52 : 0xff6a6a6e), c.x, c.y - radius * 0.8f, false));
        g.fillPath (circle (c, radius * 0.8f));

        const float shine = pressed ? 0.25f : 0.6f;
        g.setGradientFill (ColourGradient (juce::Colours::white.withAlpha (shine), c.x - radius * 0.3f, c.y - radius * 0.45f,
                                           juce::Colours::white.withAlpha (0.0f), c.x - radius * 0.3f + radius * 0.55f, c.y - radius * 0.45f, true));
        g.fillPath (circle (c, radius * 0.8f));
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.strokePath (circle (c, radius), juce::PathStrokeType (1.0f));
    }

    void drawFrame (juce::Graphics& g, bool pressed)
    {
        drawWasher (g);
        drawNut (g);
        drawShaft (g, pressed);
        drawCap (g, pressed);
    }
}

juce::Image drawFootSwitchStrip()
{
    juce::Image strip (juce::Image::ARGB, 400, 192, true, juce::SoftwareImageType());
    juce::Graphics g (strip);

    for (int frame = 0; frame < 2; ++frame)
    {
        // The clip is given in strip coordinates, so it comes before the origin moves. Without the
        // restore after each frame, the second clip would be cut with the first and leave nothing
        // to draw in.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (frame * 200, 0, 200, 192);
        g.setOrigin (frame * 200, 0);
        drawFrame (g, frame == 1);
    }

    return strip;
}
