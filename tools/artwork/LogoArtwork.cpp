/*
 * Builds the logo in two layers. The mark, the name and the line below it go onto a transparent
 * image of their own. That image's outline then gives the drop shadow, which is painted first,
 * with the artwork laid over it at the same position.
 */
#include "LogoArtwork.h"

#include "Fonts.h"
#include "Palette.h"

using juce::Point;
using juce::Rectangle;

namespace
{
    // The mark: an open ring, like a "C", around a wave that is clipped at its peaks.
    void drawMark (juce::Graphics& g, Point<float> centre, float radius)
    {
        const float pi = juce::MathConstants<float>::pi;
        juce::Path ring;
        // Angles run clockwise from straight up, so the arc goes from 144 to 396 degrees and
        // leaves a 108 degree gap centred on the right.
        ring.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, pi * 0.8f, pi * 2.2f, true);
        g.setColour (Palette::cream);
        g.strokePath (ring, juce::PathStrokeType (radius * 0.16f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        juce::Path wave;
        const float left = centre.x - radius * 0.62f, right = centre.x + radius * 0.95f;
        for (float x = left; x <= right; x += 0.5f)
        {
            const float phase = juce::MathConstants<float>::twoPi * (x - left) / (radius * 0.9f);
            // Dividing by tanh (3) makes the flattened peaks reach exactly 0.34 of the radius.
            const float y = centre.y - radius * 0.34f * std::tanh (3.0f * std::sin (phase)) / std::tanh (3.0f);
            if (x == left) wave.startNewSubPath (x, y);
            else           wave.lineTo (x, y);
        }
        g.setColour (Palette::brass);
        g.strokePath (wave, juce::PathStrokeType (radius * 0.09f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    juce::Font fittedHeading (const juce::String& text, float width, float maxHeight)
    {
        auto font = Fonts::heading (maxHeight);
        const float natural = font.getStringWidthFloat (text);
        // Text width grows in proportion to height: a word 400 wide at height 84 gets height 63 to
        // fit 300.
        return natural > width ? font.withHeight (maxHeight * width / natural) : font;
    }
}

juce::Image drawLogo()
{
    juce::Image logo (juce::Image::ARGB, 500, 250, true, juce::SoftwareImageType());
    juce::Graphics g (logo);

    // The window prints the version text under the logo, so the artwork keeps to the upper part.
    const auto shadow = juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 6, { 0, 3 });
    // The shadow is made from this layer's alpha, so the layer has to hold the artwork and nothing
    // else.
    juce::Image art (juce::Image::ARGB, 500, 250, true, juce::SoftwareImageType());
    {
        juce::Graphics a (art);
        drawMark (a, { 92.0f, 100.0f }, 62.0f);

        const auto word = juce::String ("Corvantis");
        a.setColour (Palette::cream);
        a.setFont (fittedHeading (word, 300.0f, 84.0f));
        a.drawText (word, Rectangle<float> (180.0f, 38.0f, 300.0f, 80.0f), juce::Justification::centredLeft, false);

        a.setColour (Palette::brass);
        a.setFont (Fonts::label (26.0f).withExtraKerningFactor (0.62f));
        a.drawText ("AUDIO", Rectangle<float> (184.0f, 122.0f, 300.0f, 36.0f), juce::Justification::centredLeft, false);
        a.fillRect (Rectangle<float> (184.0f, 166.0f, 290.0f, 3.0f));
    }

    // The shadow must go down before the artwork, or it would darken the letters.
    shadow.drawForImage (g, art);
    g.drawImageAt (art, 0, 0);
    return logo;
}
