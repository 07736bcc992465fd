/*
 * Checks the embedded pictures against the geometry and looks that the drawing code depends on. A
 * table pairs each resource's bytes with its expected file name, size and format, and two tests
 * walk through it. The others decode single pictures and compare pixels: the pedal variants may
 * differ only near the lamp, the foot switch strip must hold two distinct frames on a clear
 * background, and the logo must leave its lower rows empty.
 */
#include "PixelProbe.h"

#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
    struct Resource
    {
        const char* data;
        int size;
        const char* fileName;
        int width, height;
        bool jpeg;
    };

    // The jpeg flag sets two expectations at once: the format name and whether the decoded image
    // has an alpha channel.
    const Resource resources[] = {
        { BinaryData::TheQuorvelDefault_jpg, BinaryData::TheQuorvelDefault_jpgSize, "TheQuorvelDefault.jpg", 1500, 1000, true },
        { BinaryData::TheQuorvelBypassed_jpg, BinaryData::TheQuorvelBypassed_jpgSize, "TheQuorvelBypassed.jpg", 1500, 1000, true },
        { BinaryData::TheQuorvelFull_jpg, BinaryData::TheQuorvelFull_jpgSize, "TheQuorvelFull.jpg", 1500, 1000, true },
        { BinaryData::FootSwitch_png, BinaryData::FootSwitch_pngSize, "FootSwitch.png", 400, 192, false },
        { BinaryData::corvantisaudiologo_png, BinaryData::corvantisaudiologo_pngSize, "corvantis-audio-logo.png", 500, 250, false },
    };

    juce::Image decode (const char* data, int size)
    {
        return juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }

    // Bounds of the picture pixels whose colour differs by more than a JPEG's noise.
    juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b, int threshold)
    {
        juce::Rectangle<int> area;
        bool any = false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                // The largest single channel difference counts, not the sum: changes of 3, 3 and 3
                // stay within a threshold of 3, while 0, 0 and 4 exceed it.
                const int d = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                          std::abs (p.getBlue() - q.getBlue()));
                if (d > threshold)
                {
                    const juce::Rectangle<int> pixel (x, y, 1, 1);
                    // The result is a bounding box, so one stray pixel far from the lamp is enough
                    // to stretch it; differing pixels at (700, 250) and (800, 350) alone give 101
                    // by 101. With no difference it stays empty and contains no point.
                    area = any ? area.getUnion (pixel) : pixel;
                    any = true;
                }
            }

        return area;
    }

    // The lamp in picture pixels: window (428, 178) mapped back through the window's 0.6 scale and 25-pixel shift.
    const juce::Point<int> lamp { 755, 297 };
}

TEST (Artwork, EveryPictureDecodesAtItsSizeAndFormat)
{
    for (const auto& r : resources)
    {
        // The format is found from the bytes rather than the file name, and the stream reads the
        // resource in place without copying it.
        juce::MemoryInputStream stream (r.data, (size_t) r.size, false);
        auto* format = juce::ImageFileFormat::findImageFormatForStream (stream);
        ASSERT_NE (format, nullptr) << r.fileName;
        EXPECT_EQ (format->getFormatName(), r.jpeg ? "JPEG" : "PNG") << r.fileName;

        const auto image = decode (r.data, r.size);
        EXPECT_EQ (image.getWidth(), r.width) << r.fileName;
        EXPECT_EQ (image.getHeight(), r.height) << r.fileName;
        EXPECT_EQ (image.hasAlphaChannel(), ! r.jpeg) << r.fileName;
    }
}

TEST (Artwork, ResourcesKeepTheirFileNames)
{
    for (const auto& r : resources)
    {
        int size = 0;
        // Rebuilds the resource identifier from the file name: dots become underscores and hyphens
        // vanish, so corvantis-audio-logo.png becomes corvantisaudiologo_png.
        const auto name = juce::String (r.fileName).replaceCharacters (".", "_").removeCharacters ("-");
        // Both sides are char pointers, so this compares addresses: the lookup must return the
        // very same embedded array, not merely equal bytes.
        EXPECT_EQ (BinaryData::getNamedResource (name.toRawUTF8(), size), r.data) << name;
        EXPECT_EQ (size, r.size);
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (name.toRawUTF8()), r.fileName);
    }
}

TEST (Artwork, GlowPictureDiffersFromTheLitPedalOnlyAroundTheLamp)
{
    const auto lit = decode (BinaryData::TheQuorvelDefault_jpg, BinaryData::TheQuorvelDefault_jpgSize);
    const auto glow = decode (BinaryData::TheQuorvelFull_jpg, BinaryData::TheQuorvelFull_jpgSize);
    const auto area = differingArea (lit, glow, 3);

    EXPECT_TRUE (area.contains (lamp)) << area.toString();
    // Limits on the box's width and height are what prove "only around the lamp", since a change
    // elsewhere would widen it. The brightness check then gives the direction of the change, which
    // the box cannot tell.
    EXPECT_NEAR (area.getWidth(), 222, 20) << area.toString();
    EXPECT_NEAR (area.getHeight(), 218, 20) << area.toString();
    EXPECT_GT (PixelProbe::brightnessAround (glow, lamp, 12), PixelProbe::brightnessAround (lit, lamp, 12) + 0.05f);
}

TEST (Artwork, BypassedPedalShowsTheLampOffAndIsOtherwiseTheSame)
{
    const auto lit = decode (BinaryData::TheQuorvelDefault_jpg, BinaryData::TheQuorvelDefault_jpgSize);
    const auto off = decode (BinaryData::TheQuorvelBypassed_jpg, BinaryData::TheQuorvelBypassed_jpgSize);
    const auto area = differingArea (lit, off, 3);

    // Containing the lamp also rules out an empty area, which would otherwise pass the width limit
    // when both pictures are identical.
    EXPECT_TRUE (area.contains (lamp)) << area.toString();
    EXPECT_LT (area.getWidth(), 160) << area.toString();
    EXPECT_LT (PixelProbe::brightnessAround (off, lamp, 12), PixelProbe::brightnessAround (lit, lamp, 12) - 0.2f);
}

TEST (Artwork, FootSwitchFramesStandOnATransparentBackground)
{
    const auto strip = decode (BinaryData::FootSwitch_png, BinaryData::FootSwitch_pngSize);

    for (int frame = 0; frame < 2; ++frame)
    {
        // The frames lie side by side, each 200 wide, so the second starts at 200 and its centre
        // is at (300, 96). The corners are probed one pixel in from the frame's edges.
        const int left = frame * 200;
        for (const auto corner : { juce::Point<int> { left + 1, 1 }, juce::Point<int> { left + 198, 1 },
                                   juce::Point<int> { left + 1, 190 }, juce::Point<int> { left + 198, 190 } })
            EXPECT_EQ (strip.getPixelAt (corner.x, corner.y).getAlpha(), 0) << corner.toString();

        EXPECT_EQ (strip.getPixelAt (left + 100, 96).getAlpha(), 255);
    }

    // The pressed frame is a different picture from the released one.
    int differing = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 200; ++x)
            differing += strip.getPixelAt (x, y) != strip.getPixelAt (x + 200, y) ? 1 : 0;
    // A frame has 200 * 192 = 38400 pixels, so a little over 5 percent of them must differ.
    EXPECT_GT (differing, 2000);
}

TEST (Artwork, LogoLeavesItsLowerPartClearForTheVersionText)
{
    const auto logo = decode (BinaryData::corvantisaudiologo_png, BinaryData::corvantisaudiologo_pngSize);
    int opaqueAbove = 0, opaqueBelow = 0;

    // Rows 200 to 249 must stay free. Only pixels more than about half opaque count, so fainter
    // ones pass unnoticed in either part.
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 500; ++x)
            if (logo.getPixelAt (x, y).getAlpha() > 128)
                (y < 200 ? opaqueAbove : opaqueBelow) += 1;

    // Without this, a fully transparent picture would pass the check of the lower part.
    EXPECT_GT (opaqueAbove, 5000);
    EXPECT_EQ (opaqueBelow, 0);
    EXPECT_EQ (logo.getPixelAt (0, 0).getAlpha(), 0);
}
