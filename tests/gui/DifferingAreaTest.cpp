/*
 * Checks Gui::findDifferingArea, which takes two pictures and answers with an optional rectangle.
 * The tests paint one plain picture, copy it, shift a few pixels of the copy and expect the
 * smallest rectangle that bounds them. They keep two answers apart: an empty rectangle means the
 * pictures match, while no value means they could not be compared.
 */
#include "gui/DifferingArea.h"

#include <gtest/gtest.h>

namespace
{
    juce::Image picture (juce::Image::PixelFormat format = juce::Image::RGB, int width = 40, int height = 30)
    {
        juce::Image image (format, width, height, false, juce::SoftwareImageType());
        image.clear (image.getBounds(), juce::Colours::darkolivegreen);
        return image;
    }

    juce::Image withChangedPixels (const juce::Image& original, std::initializer_list<juce::Point<int>> points, int by = 1)
    {
        // A juce::Image is a handle to shared pixels, so copying the handle alone would change the
        // original too and leave nothing to find.
        auto copy = original.createCopy();

        for (const auto p : points)
        {
            const auto c = copy.getPixelAt (p.x, p.y);
            // With the default step the blue channel goes from 47 to 48, the smallest change eight
            // bits can hold, while red and green stay as they are.
            copy.setPixelAt (p.x, p.y, juce::Colour ((juce::uint8) c.getRed(), (juce::uint8) c.getGreen(),
                                                     (juce::uint8) (c.getBlue() + by)));
        }

        return copy;
    }
}

TEST (DifferingArea, OfTheSamePictureIsEmpty)
{
    const auto a = picture();
    const auto area = Gui::findDifferingArea (a, a.createCopy());
    ASSERT_TRUE (area.has_value());
    EXPECT_TRUE (area->isEmpty());
}

TEST (DifferingArea, BoundsEveryChangedPixelHoweverSmallTheChange)
{
    const auto a = picture();
    // Sides count both end pixels: changes at (5, 20) and (30, 3) span columns 5 to 30 and rows 3
    // to 20, so 26 by 18.
    const struct
    {
        std::initializer_list<juce::Point<int>> changed;
        juce::Rectangle<int> expected;
    } table[] = {
        { { { 0, 0 } }, { 0, 0, 1, 1 } },
        { { { 39, 29 } }, { 39, 29, 1, 1 } },
        { { { 5, 20 }, { 30, 3 } }, { 5, 3, 26, 18 } },
        { { { 12, 7 }, { 13, 7 }, { 12, 8 } }, { 12, 7, 2, 2 } },
    };

    for (const auto& row : table)
    {
        const auto area = Gui::findDifferingArea (a, withChangedPixels (a, row.changed));
        ASSERT_TRUE (area.has_value());
        EXPECT_EQ (*area, row.expected) << area->toString();
    }
}

TEST (DifferingArea, WorksOnPicturesWithAnAlphaChannel)
{
    const auto a = picture (juce::Image::ARGB);
    const auto area = Gui::findDifferingArea (a, withChangedPixels (a, { { 17, 11 } }));
    ASSERT_TRUE (area.has_value());
    EXPECT_EQ (*area, juce::Rectangle<int> (17, 11, 1, 1));
}

TEST (DifferingArea, IsUnknownForPicturesThatCannotBeComparedPixelByPixel)
{
    const auto a = picture();
    EXPECT_FALSE (Gui::findDifferingArea (a, {}).has_value());
    EXPECT_FALSE (Gui::findDifferingArea ({}, a).has_value());
    EXPECT_FALSE (Gui::findDifferingArea (a, picture (juce::Image::RGB, 41, 30)).has_value());
    EXPECT_FALSE (Gui::findDifferingArea (a, picture (juce::Image::RGB, 40, 29)).has_value());
    EXPECT_FALSE (Gui::findDifferingArea (a, picture (juce::Image::ARGB)).has_value());
}
