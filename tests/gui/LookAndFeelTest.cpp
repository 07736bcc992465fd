/*
 * Draws the rotary knob onto plain grey and samples single pixels to find its parts: a bright rim,
 * a half-dark disc inside it and a white pointer. drawKnob paints at a given position, and the
 * small colour predicates sort a pixel into pointer, disc or untouched ground, with tolerances for
 * blended edges. The tests then work out from the size and angle where each part must lie.
 */
#include "PixelProbe.h"
#include "gui/LookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
    const auto grey = juce::Colour (0xff808080);
    const auto darkened = PixelProbe::over (juce::Colour (0x80000000), grey);
    constexpr float pi = juce::MathConstants<float>::pi;

    juce::Image drawKnob (int width, int height, float position)
    {
        Gui::LookAndFeel lookAndFeel;
        juce::Slider slider;
        return PixelProbe::render (width, height, grey, [&] (juce::Graphics& g) {
            lookAndFeel.drawRotarySlider (g, 0, 0, width, height, position, 1.2f * pi, 2.8f * pi, slider);
        });
    }

    bool isWhite (juce::Colour c) { return PixelProbe::distance (c, juce::Colours::white) <= 8; }
    // A slanted pointer is blended at its edges, so this asks only for brightness above 0.7; the
    // disc lies near 0.25 and the ground near 0.5.
    bool isPointer (juce::Colour c) { return c.getBrightness() > 0.7f; }
    bool isDarkened (juce::Colour c) { return PixelProbe::distance (c, darkened) <= 2; }
    bool isUntouched (juce::Colour c) { return PixelProbe::distance (c, grey) <= 1; }

    // Brightest pixel of a row between two columns: where the one-pixel rim crosses it.
    int brightestColumn (const juce::Image& image, int y, int fromX, int toX)
    {
        int best = fromX;
        for (int x = fromX; x <= toX; ++x)
            if (image.getPixelAt (x, y).getBrightness() > image.getPixelAt (best, y).getBrightness())
                best = x;
        return best;
    }

    // The point at a distance from the centre in the pointer's direction (clockwise from straight up).
    juce::Point<int> along (juce::Point<float> centre, float distance, float angle)
    {
        return centre.getPointOnCircumference (distance, angle).toInt();
    }
}

TEST (KnobDrawing, ShorterSideSetsTheRadiusMinusFour)
{
    struct Case { int width, height; float radius; };

    // The radius is half the shorter side in whole pixels, less four: 55 gives 27 - 4 = 23 and 28
    // gives 14 - 4 = 10.
    for (const auto c : { Case { 82, 55, 23.0f }, Case { 68, 28, 10.0f }, Case { 60, 100, 26.0f } })
    {
        const auto image = drawKnob (c.width, c.height, 0.5f);
        const float cx = (float) c.width * 0.5f;
        const int cy = c.height / 2;

        // The rim crosses the horizontal through the centre at centre ± radius.
        const int right = brightestColumn (image, cy, (int) (cx + c.radius) - 2, (int) (cx + c.radius) + 2);
        const int left = brightestColumn (image, cy, (int) (cx - c.radius) - 2, (int) (cx - c.radius) + 2);
        EXPECT_NEAR ((float) right + 0.5f, cx + c.radius, 1.0f) << c.width << "x" << c.height;
        EXPECT_NEAR ((float) left + 0.5f, cx - c.radius, 1.0f) << c.width << "x" << c.height;
        EXPECT_GT (image.getPixelAt (right, cy).getBrightness(), 0.6f);

        EXPECT_TRUE (isDarkened (image.getPixelAt ((int) (cx + c.radius) - 3, cy))) << c.width << "x" << c.height;
        EXPECT_TRUE (isUntouched (image.getPixelAt ((int) (cx + c.radius) + 3, cy))) << c.width << "x" << c.height;
    }
}

TEST (KnobDrawing, PointerRunsAThirdOfTheRadiusInFromTheRim)
{
    const auto image = drawKnob (82, 55, 0.5f);
    const juce::Point<float> centre { 41.0f, 27.5f };

    // Pointing straight up: from 23 down to 23 - 7.59 pixels above the centre, two pixels wide.
    EXPECT_TRUE (isWhite (image.getPixelAt (40, 8)));
    EXPECT_TRUE (isWhite (image.getPixelAt (41, 8)));
    EXPECT_TRUE (isWhite (image.getPixelAt (40, 11)));
    // The pointer's inner end lies at y = 27.5 - 15.41, about 12.1, so row 11 is still white and
    // row 14 is disc again.
    EXPECT_TRUE (isDarkened (image.getPixelAt (40, 14)));
    EXPECT_TRUE (isDarkened (image.getPixelAt (38, 8)));
    EXPECT_TRUE (isDarkened (image.getPixelAt (43, 8)));
    EXPECT_TRUE (isDarkened (image.getPixelAt ((int) centre.x, (int) centre.y)));
}

TEST (KnobDrawing, PointerAngleFollowsThePositionOverTheDefaultRotaryRange)
{
    const juce::Point<float> centre { 41.0f, 27.5f };
    // The pointer covers distances from about 15.4 to 23, and 19.2 is near its middle, which
    // leaves room at both ends for cutting to whole pixels.
    const float nearRim = 23.0f - 3.8f;

    struct Case { float position; float angle; };
    const Case cases[] = { { 0.0f, 1.2f * pi }, { 0.5f, 2.0f * pi }, { 1.0f, 2.8f * pi } };

    for (const auto& c : cases)
    {
        const auto image = drawKnob (82, 55, c.position);

        // Each picture is probed at the three angles, so a pointer that is missing, stuck or drawn
        // twice fails.
        for (const auto& other : cases)
        {
            const auto p = along (centre, nearRim, other.angle);
            const auto colour = image.getPixelAt (p.x, p.y);

            if (other.angle == c.angle)
                EXPECT_TRUE (isPointer (colour)) << "position " << c.position << " at " << p.toString();
            else
                EXPECT_TRUE (isDarkened (colour)) << "position " << c.position << " at " << p.toString();
        }
    }
}

TEST (KnobDrawing, DrawsInsideTheGivenAreaOnly)
{
    Gui::LookAndFeel lookAndFeel;
    juce::Slider slider;
    const auto image = PixelProbe::render (200, 100, grey, [&] (juce::Graphics& g) {
        lookAndFeel.drawRotarySlider (g, 100, 20, 82, 55, 0.5f, 1.2f * pi, 2.8f * pi, slider);
    });

    EXPECT_TRUE (isDarkened (image.getPixelAt (141, 47)));
    // With the offset ignored the knob's disc would cover this pixel; with it, the centre moves to
    // (141, 47.5).
    EXPECT_TRUE (isUntouched (image.getPixelAt (41, 47)));
    EXPECT_TRUE (isWhite (image.getPixelAt (140, 28)));
}
