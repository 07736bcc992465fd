#include "EditorFixture.h"

#include "../gui/PixelProbe.h"
#include "support/ProcessorHarness.h"
#include "widgets/MouseDriver.h"

#include <thread>

namespace
{
    // The lamp and a spot of plain enclosure, in window pixels.
    const juce::Point<int> lamp { 428, 178 };
    const juce::Point<int> plainFace { 230, 400 };

    // Renders the window as the screen would show it and keeps a copy in the build tree to look at.
    juce::Image snapshot (juce::Component& window, const char* name)
    {
        const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
        const auto file = juce::File (QUORVEL_SNAPSHOT_FOLDER).getChildFile (name);
        file.getParentDirectory().createDirectory();
        file.deleteFile();

        juce::FileOutputStream stream (file);
        juce::PNGImageFormat().writeImageToStream (image, stream);
        return image;
    }

    struct SnapshotFixture : public EditorFixture
    {
        SnapshotFixture()
        {
            ProcessorHarness::prepare (processor, 48000.0, 512);
        }

        void play (float rmsDb, bool leftOnly = false)
        {
            const auto amplitude = juce::Decibels::decibelsToGain (rmsDb) * juce::MathConstants<float>::sqrt2;
            auto sine = ProcessorHarness::makeSine (2, 9600, 48000.0, 440.0f, amplitude);

            if (leftOnly)
                sine.clear (1, 0, sine.getNumSamples());

            ProcessorHarness::processInBlocks (processor, sine, 512);
        }

        void tickGlow (TheQuorvelEditor& e)
        {
            Inspect::overlay (e).timerCallback();
        }
    };
}

TEST_F (SnapshotFixture, WindowRendersLitBypassedAndGlowing)
{
    auto& e = openEditor();
    tickGlow (e);
    const auto on = snapshot (e, "window-on.png");
    ASSERT_EQ (on.getBounds(), juce::Rectangle<int> (0, 0, 850, 600));

    automatePluginEnabled (false);
    const auto bypassed = snapshot (e, "window-bypassed.png");

    automatePluginEnabled (true);
    play (-6.0f);
    tickGlow (e);
    EXPECT_NEAR (Inspect::overlay (e).getAlpha() * 255.0f, 204.0f, 3.0f);
    const auto glowing = snapshot (e, "window-glow-6dB.png");

    // The lamp is dark while bypassed, lit while on and brighter still with the glow over it.
    EXPECT_LT (PixelProbe::brightnessAround (bypassed, lamp, 6), PixelProbe::brightnessAround (on, lamp, 6) - 0.2f);
    EXPECT_GT (PixelProbe::brightnessAround (glowing, lamp, 30), PixelProbe::brightnessAround (on, lamp, 30) + 0.05f);

    // Away from the lamp the three pictures are the same pedal.
    EXPECT_LE (PixelProbe::distance (on.getPixelAt (plainFace.x, plainFace.y), bypassed.getPixelAt (plainFace.x, plainFace.y)), 4);
    EXPECT_LE (PixelProbe::distance (on.getPixelAt (plainFace.x, plainFace.y), glowing.getPixelAt (plainFace.x, plainFace.y)), 4);
}

TEST_F (SnapshotFixture, MetersShowTheLevelsOverThePicture)
{
    auto& e = openEditor();
    tickGlow (e);
    const auto silent = snapshot (e, "window-silent.png");
    play (-6.0f);
    tickGlow (e);
    const auto playing = snapshot (e, "window-playing.png");

    // -6 dB fills nine tenths of the 180-pixel input meters with white; silence leaves only the track.
    for (const int x : { 36, 46 })
    {
        EXPECT_GT (playing.getPixelAt (x, 150).getBrightness(), 0.95f) << x;
        EXPECT_LT (silent.getPixelAt (x, 150).getBrightness(), 0.5f) << x;
        EXPECT_LT (playing.getPixelAt (x, 30).getBrightness(), 0.5f) << x;
    }
}

TEST_F (SnapshotFixture, VersionTextIsPrintedUnderTheLogo)
{
    auto& e = openEditor();
    auto& version = Inspect::version (e);
    const auto withText = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);

    version.setVisible (false);
    const auto withoutText = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);

    // The text's centre lies about 577 pixels down, under the logo, in the window's lower right corner.
    juce::Rectangle<int> changed;
    for (int y = 440; y < 600; ++y)
        for (int x = 560; x < 850; ++x)
            if (PixelProbe::distance (withText.getPixelAt (x, y), withoutText.getPixelAt (x, y)) > 40)
                changed = changed.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : changed.getUnion ({ x, y, 1, 1 });

    ASSERT_FALSE (changed.isEmpty());
    EXPECT_NEAR (changed.getCentreY(), 577, 3) << changed.toString();
    EXPECT_NEAR (changed.getCentreX(), 705, 3) << changed.toString();
    EXPECT_LT (changed.getWidth(), 130) << changed.toString();
}

TEST_F (SnapshotFixture, EachMeterShowsItsOwnChannelAndTheGlowFollowsTheLeftInput)
{
    auto& e = openEditor();
    play (-6.0f, true);
    tickGlow (e);
    const auto image = snapshot (e, "window-left-only.png");

    const auto barRows = [&image] (int x)
    {
        int rows = 0;
        for (int y = 199; y >= 20 && image.getPixelAt (x, y).getBrightness() > 0.9f; --y)
            ++rows;
        return rows;
    };

    EXPECT_NEAR (barRows (36), 162, 2);
    EXPECT_EQ (barRows (46), 0);
    // The default DC bias leaves a trace on the silent right output.
    EXPECT_GT (barRows (808), barRows (818) + 50);
    EXPECT_NEAR (Inspect::overlay (e).getAlpha() * 255.0f, 204.0f, 3.0f);
}

TEST_F (SnapshotFixture, KnobsAndFootswitchRedrawWhenTheyChange)
{
    auto& e = openEditor();
    e.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    e.setVisible (true);
    ProcessorHarness::flushMessages (100);
    const auto before = snapshot (e, "window-before-changes.png");

    // The mix moves from the host; the footswitch is held down, which shows its pressed frame.
    std::thread host ([this] { processor.getParameterSet().main.mix->setValueNotifyingHost (0.0f); });
    host.join();
    ProcessorHarness::flushMessages (100);

    auto& controls = Inspect::basicControls (e);
    MouseDriver mouse (e);
    mouse.moveTo (controls.footswitch);
    mouse.press();
    const auto after = snapshot (e, "window-after-changes.png");
    mouse.release();

    const auto changedPixels = [&] (juce::Component& control)
    {
        int changed = 0;
        const auto area = control.getBoundsInParent();

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (PixelProbe::distance (before.getPixelAt (x, y), after.getPixelAt (x, y)) > 40)
                    ++changed;

        return changed;
    };

    EXPECT_GT (changedPixels (controls.mixSlider), 100);
    EXPECT_GT (changedPixels (controls.footswitch), 100);
    EXPECT_EQ (changedPixels (controls.inputSlider), 0);
}
