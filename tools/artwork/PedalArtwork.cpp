/*
 * Paints the pedal in two passes over one image, both in window coordinates through the same
 * transform. The first pass lays down the background and the enclosure, and grain is then worked
 * directly into those pixels. The second pass adds lettering, scales, knobs and lamp on top, so
 * these stay free of grain. The lamp state reaches only the lamp drawing, so the rest of the
 * picture is the same for the three states.
 */
#include "PedalArtwork.h"

#include "Fonts.h"
#include "Palette.h"

using juce::Colour;
using juce::ColourGradient;
using juce::Point;
using juce::Rectangle;

namespace
{
    // Where the window puts its controls, in window pixels (850 x 600).
    namespace Place
    {
        // The two big knobs mirror each other about the window's centre line: 41 and 809 add up to
        // the width of 850.
        const Point<float> inputKnob { 41.0f, 257.5f };
        const Point<float> outputKnob { 809.0f, 257.5f };
        const float bigKnobRadius = 23.0f;
        const Point<float> mixKnob { 421.0f, 346.0f };
        const float mixKnobRadius = 10.0f;
        const Point<float> footswitch { 435.0f, 516.0f };
        const Rectangle<float> inputMeters { 30.0f, 16.0f, 24.0f, 188.0f };
        const Rectangle<float> outputMeters { 802.0f, 16.0f, 24.0f, 188.0f };
        // The scale runs from y 20 to y 200, which leaves 4 pixels of recess above and below it,
        // as the recesses span 16 to 204.
        const float meterTop = 20.0f;
        const float meterHeight = 180.0f;
        const Point<float> lamp { 428.0f, 178.0f };
    }

    const Rectangle<float> body { 3.0f, 3.0f, 844.0f, 594.0f };
    // The face sits 8 pixels inside the body on each side, and the strip between them shows as the
    // bevelled edge.
    const Rectangle<float> face = body.reduced (8.0f);

    // Angles as JUCE's rotary sliders use them: clockwise from straight up.
    Point<float> onCircle (Point<float> centre, float radius, float angle)
    {
        return centre.getPointOnCircumference (radius, angle);
    }

    juce::Path circle (Point<float> centre, float radius)
    {
        juce::Path p;
        p.addEllipse (Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
        return p;
    }

    ColourGradient radial (Colour inner, Point<float> centre, float radius, Colour outer)
    {
        // A radial ColourGradient takes its radius from the distance between its two points, so
        // the second point is simply the centre moved right by the radius. Past that distance the
        // outer colour carries on.
        return ColourGradient (inner, centre, outer, centre.translated (radius, 0.0f), true);
    }

    // A soft light that falls off like a bloom and vanishes at the given radius.
    void drawBloom (juce::Graphics& g, Point<float> centre, float radius, Colour colour, float strength, float falloff = 2.2f)
    {
        ColourGradient gradient = radial (colour.withAlpha (strength), centre, radius, colour.withAlpha (0.0f));

        // The gradient's own ends cover 0 and 1, so only the seven stops between them are added.
        // They bend the straight fade into a curve: halfway out, with strength 0.45 and falloff
        // 2.2, the alpha is about 0.10 instead of 0.225. A smaller falloff keeps the light strong
        // further out.
        for (int i = 1; i < 8; ++i)
        {
            const float t = (float) i / 8.0f;
            gradient.addColour (t, colour.withAlpha (strength * std::pow (1.0f - t, falloff)));
        }

        g.setGradientFill (gradient);
        g.fillPath (circle (centre, radius));
    }

    void drawSurroundings (juce::Graphics& g)
    {
        g.setGradientFill (radial (Colour (0xff2a2624), { 425.0f, 300.0f }, 700.0f, Colour (0xff0c0b0b)));
        // The picture shows window x from -25 to 875 and y from 0 to 600. This rectangle reaches
        // past that on all four sides, so no transparent pixels are left at the edges.
        g.fillRect (Rectangle<float> (-40.0f, -10.0f, 930.0f, 620.0f));
    }

    void drawEnclosure (juce::Graphics& g)
    {
        juce::Path outline;
        outline.addRoundedRectangle (body, 26.0f);
        // Drawn before the body is filled, so that only the part spilling out past the outline
        // stays visible.
        juce::DropShadow (juce::Colours::black.withAlpha (0.85f), 18, { 0, 5 }).drawForPath (g, outline);

        g.setGradientFill (ColourGradient (Colour (0xff9a3036), 0.0f, body.getY(),
                                           Colour (0xff2a0709), 0.0f, body.getBottom(), false));
        g.fillPath (outline);

        juce::Path top;
        top.addRoundedRectangle (face, 19.0f);
        ColourGradient faceFill (Colour (0xff641a1f), 0.0f, face.getY(), Colour (0xff3a0c10), 0.0f, face.getBottom(), false);
        faceFill.addColour (0.45, Colour (0xff521418));
        g.setGradientFill (faceFill);
        g.fillPath (top);

        // A faint sheen up and to the left of the middle. It fills the same path as the face, so
        // it cannot spill onto the bevel.
        g.setGradientFill (radial (juce::Colours::white.withAlpha (0.07f), { 260.0f, 90.0f }, 520.0f,
                                   juce::Colours::white.withAlpha (0.0f)));
        g.fillPath (top);

        // The edge lines come after the fills, which would otherwise cover the inner half of their
        // width.
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.strokePath (top, juce::PathStrokeType (1.6f));
        g.setColour (Colour (0xffd06a6e).withAlpha (0.35f));
        g.strokePath (outline, juce::PathStrokeType (1.0f));
    }

    // Powder-coat grain over everything drawn so far; seeded, so all three pictures get the same grain.
    void addGrain (juce::Image& image)
    {
        juce::Random random (0x51a7);
        // This reads and writes the pixels directly, so no Graphics object should be drawing on
        // the image meanwhile; drawPedal closes its first one before calling.
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
            {
                const auto colour = pixels.getPixelColour (x, y);
                // Gives 0 to 12, which becomes -6 to +6 once 6 is taken off below. One value
                // serves the three channels of a pixel, so the grain changes brightness and hardly
                // touches the hue.
                const auto delta = (juce::uint8) (random.nextInt (13));
                // The sum is worked out as an int and limited before it is narrowed again, so it
                // cannot wrap round: 250 + 12 - 6 is 256 and becomes 255, and 3 + 0 - 6 is -3 and
                // becomes 0.
                auto shift = [delta] (juce::uint8 c) { return (juce::uint8) juce::jlimit (0, 255, c + delta - 6); };
                // A Colour made from three channels is fully opaque. That suits this stage because
                // the background has already covered the whole picture.
                pixels.setPixelColour (x, y, Colour (shift (colour.getRed()), shift (colour.getGreen()),
                                                     shift (colour.getBlue())));
            }
    }

    void drawRecess (juce::Graphics& g, Rectangle<float> area, float corner)
    {
        juce::Path p;
        p.addRoundedRectangle (area, corner);
        g.setColour (Colour (0xff0b0606));
        g.fillPath (p);
        g.setColour (Colour (0xffe08a8e).withAlpha (0.22f));
        // The light line is shifted down by 0.8 and then mostly covered by the dark line that
        // follows. What remains is a thin bright lip along the lower edge, which makes the area
        // look sunk in.
        g.strokePath (p, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 0.8f));
        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.strokePath (p, juce::PathStrokeType (1.0f));
    }

    void drawMeterScale (juce::Graphics& g, Rectangle<float> recess, bool labelsOnRight)
    {
        drawRecess (g, recess, 4.0f);
        g.setFont (Fonts::label (9.5f));

        for (int db = 0; db <= 60; db += 6)
        {
            // Zero is at the top and each decibel takes 3 pixels downwards, so -12 lands at y 56
            // and -60 at y 200. The window's moving meters have to use the same range and
            // direction to agree with these marks.
            const float y = Place::meterTop + Place::meterHeight * (float) db / 60.0f;
            // Multiples of 12 get a long tick and a label; the steps of 6 between them get a
            // short, fainter tick.
            const bool major = db % 12 == 0;
            const float length = major ? 5.0f : 3.0f;
            // On the left side the tick's own length is subtracted too, so long and short ticks
            // both end 2 pixels from the recess.
            const float x = labelsOnRight ? recess.getRight() + 2.0f : recess.getX() - 2.0f - length;
            g.setColour (Palette::cream.withAlpha (major ? 0.85f : 0.5f));
            g.fillRect (Rectangle<float> (x, y - 0.5f, length, 1.0f));

            if (major)
            {
                const auto text = db == 0 ? juce::String ("0") : "-" + juce::String (db);
                // Only long ticks get here, so both boxes leave the same 2 pixel gap: to the right
                // the tick takes 5 of the 7 pixels, and to the left a box 24 wide starts 26 before
                // the tick.
                const auto box = labelsOnRight ? Rectangle<float> (x + 7.0f, y - 6.0f, 24.0f, 12.0f)
                                               : Rectangle<float> (x - 26.0f, y - 6.0f, 24.0f, 12.0f);
                g.drawText (text, box, labelsOnRight ? juce::Justification::centredLeft
                                                     : juce::Justification::centredRight, false);
            }
        }
    }

    void drawKnobScale (juce::Graphics& g, Point<float> centre, float radius, float dotSize, int steps)
    {
        // The sweep goes from 216 to 504 degrees clockwise from the top, 288 degrees in all, with
        // a 72 degree gap at the bottom. With ten steps the dots are 28.8 degrees apart and the
        // fifth points straight up. A pointer drawn over the knob must use these same end angles
        // to meet the dots.
        const float start = juce::MathConstants<float>::pi * 1.2f;
        const float end = juce::MathConstants<float>::pi * 2.8f;

        for (int i = 0; i <= steps; ++i)
        {
            const float angle = start + (end - start) * (float) i / (float) steps;
            // The first, last and middle dots are larger and cream. Comparing i * 2 with steps
            // means an odd number of steps gets no middle accent, rather than one that is off
            // centre.
            const bool accent = i == 0 || i == steps || i * 2 == steps;
            const float size = accent ? dotSize * 1.5f : dotSize;
            g.setColour (accent ? Palette::cream : Palette::brass.withAlpha (0.9f));
            g.fillPath (circle (onCircle (centre, radius, angle), size));
        }
    }

    // A knurled aluminium cap without a pointer: the window draws the pointer over it.
    void drawKnobCap (juce::Graphics& g, Point<float> centre, float radius, int knurls)
    {
        // The blur grows with the knob: a radius of 23 gives 10 and a radius of 10 gives 5.
        juce::DropShadow (juce::Colours::black.withAlpha (0.7f), (int) (radius * 0.35f) + 2, { 0, 2 })
            .drawForPath (g, circle (centre, radius));

        g.setGradientFill (ColourGradient (Colour (0xff4a4a4c), centre.x, centre.y - radius,
                                           Colour (0xff121213), centre.x, centre.y + radius, false));
        g.fillPath (circle (centre, radius));

        g.setColour (Colour (0xff8a8a8e).withAlpha (0.55f));
        for (int i = 0; i < knurls; ++i)
        {
            const float angle = juce::MathConstants<float>::twoPi * (float) i / (float) knurls;
            // The ridges stop 0.6 short of the rim, so the line ends do not break the round
            // outline. They start at 0.8 of the radius, just outside the bright top at 0.72, which
            // leaves a dark ring between the two.
            g.drawLine (juce::Line<float> (onCircle (centre, radius * 0.8f, angle), onCircle (centre, radius - 0.6f, angle)),
                        radius * 0.07f);
        }

        const float topRadius = radius * 0.72f;
        g.setGradientFill (ColourGradient (Colour (0xffe4e4e6), centre.x - topRadius, centre.y - topRadius,
                                           Colour (0xff6a6a6e), centre.x + topRadius, centre.y + topRadius, false));
        g.fillPath (circle (centre, topRadius));
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.strokePath (circle (centre, topRadius), juce::PathStrokeType (radius * 0.05f));
        // The highlight is set off towards the upper left and would reach past the edge of the top
        // there. Filling the top's own circle cuts it off at that edge.
        g.setGradientFill (radial (juce::Colours::white.withAlpha (0.35f), centre.translated (-topRadius * 0.3f, -topRadius * 0.35f),
                                   topRadius * 0.7f, juce::Colours::white.withAlpha (0.0f)));
        g.fillPath (circle (centre, topRadius));
    }

    void drawTitle (juce::Graphics& g)
    {
        const auto titleArea = Rectangle<float> (200.0f, 30.0f, 450.0f, 52.0f);
        const auto font = Fonts::heading (50.0f).withExtraKerningFactor (0.1f);
        g.setFont (font);
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        // The same words in black, 2 pixels lower, must come first to act as a shadow under the
        // cream lettering.
        g.drawText ("THE QUORVEL", titleArea.translated (0.0f, 2.0f), juce::Justification::centred, false);
        g.setColour (Palette::cream);
        g.drawText ("THE QUORVEL", titleArea, juce::Justification::centred, false);

        g.setFont (Fonts::label (11.0f).withExtraKerningFactor (0.55f));
        g.setColour (Palette::brass);
        g.drawText ("DISTORTION", Rectangle<float> (325.0f, 86.0f, 200.0f, 14.0f), juce::Justification::centred, false);
        // The two rules mirror each other about x 425 and lie at the height of the middle of the
        // word between them.
        g.fillRect (Rectangle<float> (250.0f, 92.5f, 82.0f, 1.0f));
        g.fillRect (Rectangle<float> (518.0f, 92.5f, 82.0f, 1.0f));
    }

    // A sine that is driven harder and squared off from left to right, broken around the lamp.
    void drawWaveMotif (juce::Graphics& g)
    {
        juce::Path wave;
        const float left = 110.0f, right = 740.0f, middle = Place::lamp.y;

        for (float x = left; x <= right; x += 0.5f)
        {
            const float t = (x - left) / (right - left);
            // Drive rises from 0.6 at the left to 7.6 at the right. Because t is squared, most of
            // the change falls in the right half.
            const float drive = 0.6f + 7.0f * t * t;
            // Phase is measured from the lamp, so the wave crosses its middle line exactly there.
            // One cycle is 105 pixels, which gives six across the width of 630.
            const float phase = juce::MathConstants<float>::twoPi * (x - Place::lamp.x) / 105.0f;
            // Dividing by tanh (drive) keeps the peaks at 26 pixels for any drive. Without it the
            // left end would reach only about 14, since tanh (0.6) is about 0.54.
            const float y = middle - 26.0f * std::tanh (drive * std::sin (phase)) / std::tanh (drive);

            if (x == left) wave.startNewSubPath (x, y);
            else           wave.lineTo (x, y);
        }

        // Restores the clip when the function ends. The lamp is drawn later with the same Graphics
        // and lies inside the excluded rectangle, so it would vanish if the clip stayed in force.
        juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (Rectangle<int> (Place::lamp.toInt().translated (-30, -40), Place::lamp.toInt().translated (30, 40)));
        // Both ends are transparent and the stops at 0.2 and 0.8 hold the full tint between them,
        // so the line fades in up to x 236 and out from x 614.
        auto fill = ColourGradient (Palette::brass.withAlpha (0.0f), left, 0.0f, Palette::brass.withAlpha (0.0f), right, 0.0f, false);
        fill.addColour (0.2, Palette::brass.withAlpha (0.55f));
        fill.addColour (0.8, Palette::brass.withAlpha (0.55f));
        g.setGradientFill (fill);
        g.strokePath (wave, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    void drawLamp (juce::Graphics& g, LampState state)
    {
        const auto centre = Place::lamp;

        // This light goes behind the housing and shows only around it. An unlit lamp gets none.
        if (state == LampState::lit)
            drawBloom (g, centre, 36.0f, Palette::amber, 0.45f);
        else if (state == LampState::glowing)
            drawBloom (g, centre, 66.0f, Colour (0xffffa530), 1.0f, 1.3f);

        juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 6, { 0, 2 }).drawForPath (g, circle (centre, 17.0f));
        g.setGradientFill (ColourGradient (Colour (0xfff0f0f2), centre.x - 17.0f, centre.y - 17.0f,
                                           Colour (0xff55555a), centre.x + 17.0f, centre.y + 17.0f, false));
        g.fillPath (circle (centre, 17.0f));
        // The inner ring runs from dark to light, against the outer ring's light to dark, so the
        // rim looks raised and the step inside it looks sunk.
        g.setGradientFill (ColourGradient (Colour (0xff505055), centre.x - 13.0f, centre.y - 13.0f,
                                           Colour (0xffd8d8dc), centre.x + 13.0f, centre.y + 13.0f, false));
        g.fillPath (circle (centre, 13.5f));

        const float jewel = 11.5f;
        switch (state)
        {
            case LampState::off:
                // The brighter spot is moved up and left, as though the dark jewel were lit from
                // outside. The other two states centre it, as light from within.
                g.setGradientFill (radial (Colour (0xff5a2a08), centre.translated (-2.0f, -2.0f), jewel, Colour (0xff1e0c03)));
                break;
            case LampState::lit:
                // addColour changes a gradient in place, so the lambda builds the finished one and
                // hands it over in a single expression.
                g.setGradientFill ([&] { auto f = radial (Colour (0xfffff0b8), centre, jewel, Colour (0xffb84a00));
                                         f.addColour (0.45, Colour (0xffff9a1e)); return f; }());
                break;
            case LampState::glowing:
                g.setGradientFill ([&] { auto f = radial (juce::Colours::white, centre, jewel, Colour (0xffff9010));
                                         f.addColour (0.55, Colour (0xffffe9a0)); return f; }());
                break;
        }
        g.fillPath (circle (centre, jewel));

        // Facets of the jewel catch the light whether it is lit or not.
        g.setColour (juce::Colours::white.withAlpha (state == LampState::off ? 0.28f : 0.4f));
        for (int i = 0; i < 6; ++i)
        {
            const float a = juce::MathConstants<float>::twoPi * (float) i / 6.0f;
            // The lines leave the middle 4 pixels free and stop half a pixel inside the jewel's
            // edge.
            g.drawLine (juce::Line<float> (onCircle (centre, 4.0f, a), onCircle (centre, jewel - 0.5f, a)), 0.6f);
        }
        g.setColour (juce::Colours::white.withAlpha (0.55f));
        g.fillEllipse (Rectangle<float> (centre.x - 6.5f, centre.y - 8.0f, 5.0f, 3.5f));

        // A second bloom goes over the finished lamp, so the glare washes across the facets and
        // the metal ring. Drawn any earlier it would be hidden by them.
        if (state == LampState::glowing)
            drawBloom (g, centre, 40.0f, Colour (0xffffe2a8), 0.75f, 1.6f);
    }

    void drawFootswitchMounting (juce::Graphics& g)
    {
        const auto centre = Place::footswitch;
        // The blur spreads beyond the 56 pixel plate drawn next, so a soft dark edge shows around
        // it. Only the mounting is painted here; the switch has its own pictures.
        juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 14, { 0, 4 }).drawForPath (g, circle (centre, 52.0f));
        g.setColour (Colour (0xff240608));
        g.fillPath (circle (centre, 56.0f));
        g.setColour (Palette::brass.withAlpha (0.65f));
        g.strokePath (circle (centre, 58.5f), juce::PathStrokeType (1.2f));
        g.setColour (Palette::brass.withAlpha (0.35f));
        g.strokePath (circle (centre, 61.5f), juce::PathStrokeType (0.8f));

        g.setFont (Fonts::label (8.5f).withExtraKerningFactor (0.4f));
        g.setColour (Palette::cream.withAlpha (0.8f));
        g.drawText ("ON / BYPASS", Rectangle<float> (centre.x - 60.0f, 577.0f, 120.0f, 10.0f), juce::Justification::centred, false);
    }

    void drawMixArea (juce::Graphics& g)
    {
        g.setColour (Palette::brass.withAlpha (0.6f));
        g.strokePath (circle (Place::mixKnob, 17.5f), juce::PathStrokeType (0.8f));
        // Dots at 14.5 sit between the cap's edge at 10 and the brass ring at 17.5, so the three
        // do not touch.
        drawKnobScale (g, Place::mixKnob, 14.5f, 0.9f, 10);
        drawKnobCap (g, Place::mixKnob, Place::mixKnobRadius, 24);
    }

    void drawPlaque (juce::Graphics& g)
    {
        const auto area = Rectangle<float> (48.0f, 492.0f, 230.0f, 58.0f);
        juce::Path p;
        p.addRoundedRectangle (area, 6.0f);
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.fillPath (p);
        g.setColour (Palette::brass.withAlpha (0.6f));
        g.strokePath (p, juce::PathStrokeType (1.0f));

        g.setColour (Palette::cream.withAlpha (0.9f));
        g.setFont (Fonts::heading (17.0f).withExtraKerningFactor (0.15f));
        // The name takes the band from y 496 to 526 and the small line below it 524 to 538, both
        // within the plaque's 492 to 550.
        g.drawText ("MODEL Q-11", area.withHeight (30.0f).translated (0.0f, 4.0f), juce::Justification::centred, false);
        g.setColour (Palette::brass);
        g.setFont (Fonts::label (8.0f).withExtraKerningFactor (0.08f));
        // The escapes are the two UTF-8 bytes of a middle dot. The wrapper tells JUCE the
        // encoding, as a plain char literal is expected to be ASCII.
        g.drawText (juce::CharPointer_UTF8 ("TWO-BAND \xc2\xb7 TANH DRIVE \xc2\xb7 LADDER FILTER"),
                    area.withTrimmedTop (32.0f).withHeight (14.0f), juce::Justification::centred, false);
    }

    // Order matters where things overlap: scales come before the caps they surround, and the lamp
    // comes last so that its glow, up to 66 pixels wide of its centre, falls over whatever lies
    // nearby.
    void drawDetails (juce::Graphics& g, LampState lamp)
    {
        drawTitle (g);
        drawWaveMotif (g);
        drawMeterScale (g, Place::inputMeters, true);
        drawMeterScale (g, Place::outputMeters, false);
        drawKnobScale (g, Place::inputKnob, 29.0f, 1.3f, 10);
        drawKnobScale (g, Place::outputKnob, 29.0f, 1.3f, 10);
        drawKnobCap (g, Place::inputKnob, Place::bigKnobRadius, 40);
        drawKnobCap (g, Place::outputKnob, Place::bigKnobRadius, 40);
        drawMixArea (g);
        drawFootswitchMounting (g);
        drawPlaque (g);
        drawLamp (g, lamp);
    }

    // The shift comes first and is scaled with the rest, so window x -25 lands on picture x 0, and
    // window point (0, 0) on about (41.7, 0). Swapping the two steps would move the drawing by
    // only 25 picture pixels. If the window's scale or offset changes, this must change with it.
    const auto windowToPicture = juce::AffineTransform::translation (25.0f, 0.0f).scaled (1.0f / 0.6f);
}

juce::Image drawPedal (LampState lamp)
{
    // The software image type keeps the pixels in ordinary memory, where addGrain can reach them
    // directly.
    juce::Image image (juce::Image::ARGB, 1500, 1000, true, juce::SoftwareImageType());

    {
        // The braces end this Graphics before addGrain opens the pixels.
        juce::Graphics g (image);
        g.addTransform (windowToPicture);
        drawSurroundings (g);
        drawEnclosure (g);
    }

    // Has to run between the two passes: earlier there would be nothing to roughen, and later the
    // lettering and metal would turn grainy too.
    addGrain (image);

    {
        juce::Graphics g (image);
        // A new Graphics starts without a transform, so it has to be set again or the details
        // would land small and out of place.
        g.addTransform (windowToPicture);
        drawDetails (g, lamp);
    }

    return image;
}
