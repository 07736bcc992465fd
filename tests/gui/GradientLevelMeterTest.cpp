/*
 * Paints the level meter into an image and measures the bar by reading pixels back, column by
 * column. paintMeter feeds a fixed reading through the meter's supplier, and readColumn counts
 * bar-coloured rows from the bottom and checks that the track fills the rest. The expected numbers
 * describe a scale from -60 to 0 dB over the meter's height, with white turning to red once either
 * level passes 0.
 */
#include "PixelProbe.h"
#include "gui/GradientLevelMeter.h"

#include <gtest/gtest.h>

namespace
{
    const auto background = juce::Colours::black;
    // Half of 0x55 over black comes out at about 43 per channel, which is the colour an unlit
    // pixel shows.
    const auto track = PixelProbe::over (juce::Colour (0x80555555), background);

    // How many rows from the bottom of one column show the bar colour, and whether the rows above show only
    // the half-transparent track.
    struct Column
    {
        int barRows = 0;
        bool restIsTrack = true;
        bool barIsUniform = true;
    };

    Column readColumn (const juce::Image& image, int x, juce::Colour barColour)
    {
        Column column;
        // The scan runs upwards with one y shared by the three steps below. If the bar fills the
        // column, y ends at -1, the later steps do nothing and restIsTrack stays true.
        int y = image.getHeight() - 1;

        for (; y >= 0 && PixelProbe::distance (image.getPixelAt (x, y), barColour) <= 2; --y)
            ++column.barRows;

        // The top edge of the bar may fall between pixels and be blended.
        if (y >= 0 && PixelProbe::distance (image.getPixelAt (x, y), track) > 2)
            --y;

        for (; y >= 0; --y)
            column.restIsTrack = column.restIsTrack && PixelProbe::distance (image.getPixelAt (x, y), track) <= 2;

        return column;
    }

    juce::Image paintMeter (Gui::LevelValues reading, int width, int height)
    {
        Gui::GradientLevelMeter meter ([reading] { return reading; });
        meter.setBounds (0, 0, width, height);
        return PixelProbe::renderComponent (meter, background);
    }

    struct MeterCase
    {
        const char* name;
        Gui::LevelValues reading;
        int expectedBarRows;
        juce::Colour expectedColour;
    };

    class MeterReading : public ::testing::TestWithParam<MeterCase> {};
}

TEST_P (MeterReading, FillsTheBarFromTheBottomInItsColour)
{
    const auto& c = GetParam();
    const auto image = paintMeter (c.reading, 6, 180);

    for (int x = 0; x < 6; ++x)
    {
        const auto column = readColumn (image, x, c.expectedColour);
        EXPECT_EQ (column.barRows, c.expectedBarRows) << c.name << " column " << x;
        EXPECT_TRUE (column.restIsTrack) << c.name << " column " << x;
    }
}

INSTANTIATE_TEST_SUITE_P (
    MeterTable, MeterReading,
    ::testing::Values (MeterCase { "silence", { -100.0f, -100.0f }, 0, juce::Colours::white },
                       MeterCase { "minus60", { -60.0f, -60.0f }, 0, juce::Colours::white },
                       MeterCase { "minus30", { -30.0f, -30.0f }, 90, juce::Colours::white },
                       MeterCase { "fullScaleIsStillWhite", { 0.0f, 0.0f }, 180, juce::Colours::white },
                       MeterCase { "peakAboveZeroTurnsRed", { -20.0f, 0.5f }, 120, juce::Colours::red },
                       MeterCase { "overFullScaleIsCappedAndRed", { 6.0f, 6.0f }, 180, juce::Colours::red }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (GradientLevelMeter, SilenceShowsOnlyTheHalfTransparentTrack)
{
    const auto image = paintMeter ({ -100.0f, -100.0f }, 6, 180);

    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_LE (PixelProbe::distance (image.getPixelAt (x, y), track), 1) << x << ", " << y;
}

TEST (GradientLevelMeter, RmsAboveZeroTurnsRedWithoutAPeakAboveZero)
{
    const auto image = paintMeter ({ 0.5f, -3.0f }, 6, 180);
    EXPECT_EQ (readColumn (image, 2, juce::Colours::red).barRows, 180);
}

TEST (GradientLevelMeter, ATallerMeterScalesTheBarWithItsOwnHeight)
{
    // The same -30 dB is half the scale, so 300 rows give 150 where 180 gave 90.
    const auto image = paintMeter ({ -30.0f, -30.0f }, 10, 300);
    EXPECT_EQ (readColumn (image, 5, juce::Colours::white).barRows, 150);
}

TEST (GradientLevelMeter, WithoutASupplierPaintsOnlyTheTrack)
{
    Gui::GradientLevelMeter meter ({});
    meter.setBounds (0, 0, 6, 180);
    const auto image = PixelProbe::renderComponent (meter, background);
    const auto column = readColumn (image, 3, juce::Colours::white);
    EXPECT_EQ (column.barRows, 0);
    EXPECT_TRUE (column.restIsTrack);
}

TEST (GradientLevelMeter, AZeroHeightMeterAsksForAReadingAndDrawsNothing)
{
    int calls = 0;
    Gui::GradientLevelMeter meter ([&calls] { ++calls; return Gui::LevelValues { 0.0f, 0.0f }; });
    meter.setBounds (0, 0, 6, 0);
    // The image starts transparent and has rows below the empty bounds, so a pixel drawn by
    // mistake in the top row would show up as alpha.
    juce::Image image (juce::Image::ARGB, 6, 4, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    meter.paint (g);

    EXPECT_EQ (calls, 1);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ (image.getPixelAt (x, 0).getAlpha(), 0);
}

TEST (GradientLevelMeter, IsNotOpaqueSoThePictureBeneathShowsThrough)
{
    Gui::GradientLevelMeter meter ([] { return Gui::LevelValues { -100.0f, -100.0f }; });
    EXPECT_FALSE (meter.isOpaque());
}
