/*
 * Checks that a picture overlay fades with a signal level. A supplier lambda reads the test's
 * level field, timerCallback turns that reading into the component's alpha, and painting lays the
 * glow picture over the window with that alpha. A new level shows only after a tick, so the tests
 * set level and then call timerCallback themselves, except for one that leaves it to the running
 * timer. The later tests paint through a parent window and count the drawings, to tell a change of
 * opacity from a fresh drawing of the picture.
 */
#include "PixelProbe.h"
#include "gui/AnimatedOverlay.h"
#include "support/ProcessorHarness.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
    // The lamp's centre in the window, where the glow picture differs most from the pedal beneath.
    const juce::Point<int> lamp { 428, 178 };

    struct OverlayFixture : public ::testing::Test
    {
        OverlayFixture()
        {
            overlay.setBounds (0, 0, 850, 600);
        }

        float level = -100.0f;
        // The supplier captures this and reads level at each call, so a test steers the overlay by
        // assigning the field. level is declared first and therefore outlives the overlay that
        // reads it.
        Gui::AnimatedOverlay overlay { [this] { return Gui::LevelValues { level, level }; } };
    };

    int alphaByte (const juce::Component& component)
    {
        return juce::roundToInt (component.getAlpha() * 255.0f);
    }
}

TEST_F (OverlayFixture, IsFullyOpaqueUntilItsFirstTick)
{
    EXPECT_EQ (overlay.getAlpha(), 1.0f);

    overlay.timerCallback();
    EXPECT_EQ (overlay.getAlpha(), 0.0f);
}

TEST_F (OverlayFixture, ItsTimerMakesItFollowTheLevel)
{
    // No direct timerCallback call here: the opacity can only leave its initial 1.0 if the overlay
    // started its own timer and messages are dispatched.
    ProcessorHarness::flushMessages (200);
    EXPECT_EQ (overlay.getAlpha(), 0.0f);

    level = 0.0f;
    ProcessorHarness::flushMessages (200);
    EXPECT_EQ (overlay.getAlpha(), 1.0f);
}

TEST_F (OverlayFixture, OpacityRisesLinearlyInDecibelsFromMinus30To0)
{
    // Opacity is (dB + 30) / 30 held between 0 and 1: -15 dB gives 0.5, or byte 128, and -6 dB
    // gives 0.8, or byte 204. The rows at -100 and 6 dB check the clamping at both ends.
    const std::pair<float, int> table[] = { { -100.0f, 0 }, { -30.0f, 0 }, { -15.0f, 128 }, { -6.0f, 204 },
                                            { 0.0f, 255 }, { 6.0f, 255 } };

    for (const auto& [db, expected] : table)
    {
        level = db;
        overlay.timerCallback();
        EXPECT_EQ (alphaByte (overlay), expected) << db << " dB";
    }
}

TEST (AnimatedOverlay, WithoutASupplierItsTickLeavesTheOpacityAlone)
{
    Gui::AnimatedOverlay overlay ({});
    // A quarter is neither end of the fade, so a tick that wrote 0 or 1 would show; 0.25 * 255 =
    // 63.75 rounds to 64.
    overlay.setAlpha (0.25f);
    overlay.timerCallback();
    EXPECT_EQ (alphaByte (overlay), 64);
}

TEST_F (OverlayFixture, DrawsTheGlowPictureScaledOverTheWholeWindowWithItsOpacity)
{
    const auto glow = juce::ImageCache::getFromMemory (BinaryData::TheQuorvelFull_jpg, BinaryData::TheQuorvelFull_jpgSize);
    ASSERT_TRUE (glow.isValid());

    // fillDestination scales the picture by 0.6 and shifts it 25 pixels left.
    const auto pictureColour = [&glow] (juce::Point<int> p)
    {
        // Undoes that placement to find the source pixel: the lamp at (428, 178) comes from (453 /
        // 0.6, 178 / 0.6), which rounds to (755, 297).
        return glow.getPixelAt (juce::roundToInt ((p.x + 25) / 0.6f), juce::roundToInt (p.y / 0.6f));
    };

    level = 0.0f;
    overlay.timerCallback();
    const auto opaque = PixelProbe::renderComponent (overlay, juce::Colours::black);

    for (const auto p : { lamp, juce::Point<int> { 100, 100 }, juce::Point<int> { 700, 520 } })
        EXPECT_LE (PixelProbe::distance (opaque.getPixelAt (p.x, p.y), pictureColour (p)), 12) << p.toString();

    level = -15.0f;
    overlay.timerCallback();
    const auto half = PixelProbe::renderComponent (overlay, juce::Colours::black);
    const auto full = opaque.getPixelAt (lamp.x, lamp.y);
    const auto halfway = half.getPixelAt (lamp.x, lamp.y);
    // Over black, blending at alpha 128 leaves 128/255 of each channel, so a full red of 200 would
    // become about 100.
    EXPECT_NEAR (halfway.getRed(), full.getRed() * 128 / 255, 2);
    EXPECT_NEAR (halfway.getGreen(), full.getGreen() * 128 / 255, 2);

    level = -30.0f;
    overlay.timerCallback();
    const auto invisible = PixelProbe::renderComponent (overlay, juce::Colours::black);
    EXPECT_EQ (PixelProbe::distance (invisible.getPixelAt (lamp.x, lamp.y), juce::Colours::black), 0);
}

TEST (AnimatedOverlay, IsNotOpaqueAndHasNoChildren)
{
    Gui::AnimatedOverlay overlay ({});
    EXPECT_FALSE (overlay.isOpaque());
    EXPECT_EQ (overlay.getNumChildComponents(), 0);
}

namespace
{
    // Counts how often the overlay draws its picture.
    struct CountingOverlay : public Gui::AnimatedOverlay
    {
        using AnimatedOverlay::AnimatedOverlay;

        void paintOverChildren (juce::Graphics& g) override
        {
            ++drawings;
            AnimatedOverlay::paintOverChildren (g);
        }

        int drawings = 0;
    };

    // The overlay painted as a window paints it: through its parent.
    struct OverlayInWindow : public ::testing::Test
    {
        OverlayInWindow()
        {
            window.setSize (850, 600);
            window.addAndMakeVisible (overlay);
            overlay.setBounds (window.getLocalBounds());
        }

        juce::Image paintWindow()
        {
            return PixelProbe::renderComponent (window, juce::Colours::black);
        }

        void tick (float db)
        {
            level = db;
            overlay.timerCallback();
        }

        float level = -100.0f;
        juce::Component window;
        CountingOverlay overlay { [this] { return Gui::LevelValues { level, level }; } };
    };
}

TEST_F (OverlayInWindow, LooksInItsWindowAsWhenDrawnOnItsOwn)
{
    for (const auto db : { -15.0f, -6.0f, 0.0f })
    {
        tick (db);
        const auto inWindow = paintWindow();
        const auto onItsOwn = PixelProbe::renderComponent (overlay, juce::Colours::black);

        for (const auto p : { lamp, juce::Point<int> { 0, 0 }, juce::Point<int> { 100, 100 }, juce::Point<int> { 849, 599 } })
            EXPECT_LE (PixelProbe::distance (inWindow.getPixelAt (p.x, p.y), onItsOwn.getPixelAt (p.x, p.y)), 2)
                << db << " dB at " << p.toString();
    }

    tick (-30.0f);
    EXPECT_EQ (PixelProbe::distance (paintWindow().getPixelAt (lamp.x, lamp.y), juce::Colours::black), 0);
}

TEST_F (OverlayInWindow, DrawsItsPictureOncePerSizeAndFollowsTheLevelOnEveryPaint)
{
    tick (-15.0f);
    const auto halfway = paintWindow().getPixelAt (lamp.x, lamp.y);
    // The count is read before the overlay is rendered on its own further down, so that only
    // paints through the window are counted.
    EXPECT_EQ (overlay.drawings, 1);

    tick (0.0f);
    // Even an explicit repaint at an unchanged size must reuse the drawn picture, while the new
    // opacity still has to appear.
    overlay.repaint();
    const auto full = paintWindow().getPixelAt (lamp.x, lamp.y);
    EXPECT_EQ (overlay.drawings, 1);
    EXPECT_NEAR (halfway.getRed(), full.getRed() * 128 / 255, 2);

    // Halving the size must cause exactly one more drawing. The lamp moves to (214, 89), and (600,
    // 400) now lies outside the overlay, where no remnant of the larger picture may stay.
    overlay.setBounds (0, 0, 425, 300);
    const auto smaller = paintWindow();
    EXPECT_EQ (overlay.drawings, 2);

    const auto onItsOwn = PixelProbe::renderComponent (overlay, juce::Colours::black);
    const juce::Point<int> smallerLamp { lamp.x / 2, lamp.y / 2 };
    EXPECT_LE (PixelProbe::distance (smaller.getPixelAt (smallerLamp.x, smallerLamp.y), onItsOwn.getPixelAt (smallerLamp.x, smallerLamp.y)), 2);
    EXPECT_EQ (PixelProbe::distance (smaller.getPixelAt (600, 400), juce::Colours::black), 0);
}
