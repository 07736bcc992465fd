#include "EditorFixture.h"

#include "../gui/PixelProbe.h"
#include "../gui/RepaintRecorder.h"
#include "support/ProcessorHarness.h"

#include <BinaryData.h>

#include <array>

namespace
{
    // The lamp's centre in the window.
    const juce::Point<int> lamp { 428, 178 };

    struct GlowRepaintFixture : public EditorFixture
    {
        GlowRepaintFixture()
        {
            ProcessorHarness::prepare (processor, 48000.0, 512);
        }

        void play (float rmsDb)
        {
            const auto amplitude = juce::Decibels::decibelsToGain (rmsDb, -200.0f) * juce::MathConstants<float>::sqrt2;
            auto sine = ProcessorHarness::makeSine (2, 24000, 48000.0, 440.0f, amplitude);
            ProcessorHarness::processInBlocks (processor, sine, 512);
        }

        // The window as the host shows it; only a visible window passes its children's repaints on.
        TheQuorvelEditor& openWindow()
        {
            auto& e = openEditor();
            e.setVisible (true);
            return e;
        }

        static std::array<Gui::GradientLevelMeter*, 4> meters (TheQuorvelEditor& e)
        {
            return { &Inspect::inputLeftMeter (e), &Inspect::inputRightMeter (e), &Inspect::outputLeftMeter (e),
                     &Inspect::outputRightMeter (e) };
        }

        // The window as a fresh paint of all of it shows it.
        static juce::Image paintWhole (juce::Component& window)
        {
            return PixelProbe::renderComponent (window, juce::Colours::black);
        }

        // What the screen shows after the window painted only the areas it was asked to repaint.
        static void paintAreas (juce::Component& window, juce::Image& screen, const juce::RectangleList<int>& areas)
        {
            juce::Graphics g (screen);
            g.reduceClipRegion (areas);
            window.paintEntireComponent (g, false);
        }

        static int largestDifference (const juce::Image& a, const juce::Image& b)
        {
            int largest = 0;

            for (int y = 0; y < a.getHeight(); ++y)
                for (int x = 0; x < a.getWidth(); ++x)
                    largest = juce::jmax (largest, PixelProbe::distance (a.getPixelAt (x, y), b.getPixelAt (x, y)));

            return largest;
        }
    };
}

TEST_F (GlowRepaintFixture, WindowPaintedWhereTheGlowAskedLooksAsPaintedWhole)
{
    for (const auto bypassed : { false, true })
    {
        auto& e = openWindow();

        // The bypassed picture shown as the footswitch's swap shows it, with the input levels still moving.
        if (bypassed)
            Inspect::background (e).setImage (Inspect::bypassedImage (e), juce::RectanglePlacement::fillDestination);

        auto& overlay = Inspect::overlay (e);
        play (-10.0f);
        overlay.timerCallback();
        auto screen = paintWhole (e);

        RepaintRecorder recorder (e);
        float previousAlpha = overlay.getAlpha();

        for (const auto db : { -20.0f, -15.0f, -6.0f, 0.0f, -3.0f, -24.0f, -100.0f, -12.0f })
        {
            play (db);
            recorder.clear();
            overlay.timerCallback();

            // The meters' own frame timers repaint their strips, with the new level.
            for (auto* meter : meters (e))
                meter->repaint();

            ASSERT_NE (overlay.getAlpha(), previousAlpha) << db << " dB";
            previousAlpha = overlay.getAlpha();
            ASSERT_FALSE (recorder.getAreas().containsRectangle (e.getLocalBounds())) << db << " dB";

            // Blending the glow over the same pixels rounds them by a level; the window's last column can
            // also differ by a level between the buffered pedal picture and the buffered glow.
            paintAreas (e, screen, recorder.getAreas());
            EXPECT_LE (largestDifference (screen, paintWhole (e)), 2)
                << (bypassed ? "bypassed, " : "lit, ") << db << " dB, opacity " << overlay.getAlpha();
        }
    }
}

TEST_F (GlowRepaintFixture, GlowRepaintsOnlyTheLampArea)
{
    auto& e = openWindow();
    auto& overlay = Inspect::overlay (e);
    const auto area = overlay.getGlowArea();

    // The glow picture differs from the lit one in about 224 x 221 picture pixels around the lamp, and
    // the bypassed one from the lit one in less; in the window that is 0.6 of it.
    EXPECT_TRUE (area.contains (lamp)) << area.toString();
    EXPECT_NEAR (area.getWidth(), 136, 15) << area.toString();
    EXPECT_NEAR (area.getHeight(), 134, 15) << area.toString();

    // Everything the glow picture changes in the window lies inside it, beyond the few levels by which its
    // scaled copy and the scaled background can differ where the two pictures are the same (more with clang).
    // The meters, which follow the level too, are hidden for this.
    constexpr int glowResamplingTolerance = 2;
    for (auto* meter : meters (e))
        meter->setVisible (false);

    play (-100.0f);
    overlay.timerCallback();
    const auto unlit = paintWhole (e);
    play (0.0f);
    overlay.timerCallback();
    const auto glowing = paintWhole (e);

    juce::Rectangle<int> changed;
    for (int y = 0; y < unlit.getHeight(); ++y)
        for (int x = 0; x < unlit.getWidth(); ++x)
            if (PixelProbe::distance (unlit.getPixelAt (x, y), glowing.getPixelAt (x, y)) > glowResamplingTolerance)
                changed = changed.getUnion ({ x, y, 1, 1 });

    EXPECT_TRUE (area.contains (changed)) << changed.toString() << " outside " << area.toString();
    EXPECT_GT (changed.getWidth(), area.getWidth() / 2) << changed.toString();

    RepaintRecorder recorder (e);
    recorder.clear();
    play (-15.0f);
    overlay.timerCallback();
    EXPECT_EQ (recorder.getAreas().getBounds(), area);
}

TEST_F (GlowRepaintFixture, GlowRepaintsTheWholeWindowWhenAPictureBeneathDoesNotDecode)
{
    UndecodablePicture broken (BinaryData::TheQuorvelBypassed_jpg, BinaryData::TheQuorvelBypassed_jpgSize);
    auto& e = openEditor();
    EXPECT_EQ (Inspect::overlay (e).getGlowArea(), e.getLocalBounds());
}
