/*
 * Checks which picture the background shows as the effect goes on and off, and what is left when
 * an embedded picture can't be decoded. The pluginEnabled parameter decides: set before openEditor
 * it selects the first picture, and changed later through automatePluginEnabled it swaps the
 * picture in the open window. The failure tests create an UndecodablePicture before opening the
 * window, so that the editor meets the broken data while it is being built.
 */
#include "EditorFixture.h"

#include <BinaryData.h>

TEST_F (EditorFixture, OpensOnTheLitPedalWhileTheEffectIsOn)
{
    auto& e = openEditor();
    auto& background = Inspect::background (e);

    ASSERT_TRUE (Inspect::enabledImage (e).isValid());
    EXPECT_EQ (Inspect::enabledImage (e).getBounds(), juce::Rectangle<int> (0, 0, 1500, 1000));
    // Comparing juce::Image objects compares the pixel data they share, so this asks for the same
    // picture, not one that merely looks equal.
    EXPECT_EQ (background.getImage(), Inspect::enabledImage (e));
    // fillDestination stretches without keeping proportions, which is needed here: the picture is
    // 3:2, the window 17:12.
    EXPECT_EQ (background.getImagePlacement(), juce::RectanglePlacement (juce::RectanglePlacement::fillDestination));
}

TEST_F (EditorFixture, OpensOnTheBypassedPedalWhileTheEffectIsOff)
{
    // Changed before the window exists, so this tests the editor's starting state and not its
    // response to a change.
    processor.getParameterSet().main.pluginEnabled->setValueNotifyingHost (0.0f);
    auto& e = openEditor();

    ASSERT_TRUE (Inspect::bypassedImage (e).isValid());
    EXPECT_EQ (Inspect::background (e).getImage(), Inspect::bypassedImage (e));
    EXPECT_NE (Inspect::bypassedImage (e), Inspect::enabledImage (e));
}

TEST_F (EditorFixture, HostAutomationSwapsThePictureAtEveryChange)
{
    auto& e = openEditor();

    // The repeated false covers a value that arrives without a change: the bypassed picture has to
    // stay.
    for (const bool on : { false, true, false, false, true })
    {
        automatePluginEnabled (on);
        EXPECT_EQ (Inspect::background (e).getImage(), on ? Inspect::enabledImage (e) : Inspect::bypassedImage (e))
            << (on ? "on" : "off");
    }
}

TEST_F (EditorFixture, ReopenedWindowsShareTheDecodedPictures)
{
    // The copy is a handle that keeps the shared pixels alive after the window closes. A second
    // decode would make different pixel data and fail the comparison.
    const auto first = Inspect::enabledImage (openEditor());
    closeEditor();
    EXPECT_EQ (Inspect::enabledImage (openEditor()), first);
}

TEST_F (EditorFixture, LogoIsShownCentredInItsBounds)
{
    auto& e = openEditor();
    ASSERT_TRUE (Inspect::logoImage (e).isValid());
    EXPECT_EQ (Inspect::logo (e).getImage(), Inspect::logoImage (e));
    EXPECT_EQ (Inspect::logo (e).getImagePlacement(), juce::RectanglePlacement (juce::RectanglePlacement::centred));
}

TEST_F (EditorFixture, AnUndecodableLitPictureLeavesTheBackgroundEmpty)
{
    UndecodablePicture broken (BinaryData::TheQuorvelDefault_jpg, BinaryData::TheQuorvelDefault_jpgSize);
    auto& e = openEditor();

    EXPECT_FALSE (Inspect::enabledImage (e).isValid());
    EXPECT_TRUE (Inspect::background (e).getImage().isNull());

    // A swap to the bypassed picture still works; swapping back to the broken one keeps it.
    automatePluginEnabled (false);
    EXPECT_EQ (Inspect::background (e).getImage(), Inspect::bypassedImage (e));
    automatePluginEnabled (true);
    // An invalid picture is not put in place of a valid one. On opening there was no earlier
    // picture to keep, hence the empty background above.
    EXPECT_EQ (Inspect::background (e).getImage(), Inspect::bypassedImage (e));
}

TEST_F (EditorFixture, AnUndecodableBypassedPictureLeavesTheBackgroundEmptyWhileBypassed)
{
    UndecodablePicture broken (BinaryData::TheQuorvelBypassed_jpg, BinaryData::TheQuorvelBypassed_jpgSize);
    processor.getParameterSet().main.pluginEnabled->setValueNotifyingHost (0.0f);
    auto& e = openEditor();

    EXPECT_TRUE (Inspect::background (e).getImage().isNull());
    automatePluginEnabled (true);
    EXPECT_EQ (Inspect::background (e).getImage(), Inspect::enabledImage (e));
}

TEST_F (EditorFixture, AnUndecodableLogoLeavesTheLogoEmpty)
{
    UndecodablePicture broken (BinaryData::corvantisaudiologo_png, BinaryData::corvantisaudiologo_pngSize);
    auto& e = openEditor();

    EXPECT_FALSE (Inspect::logoImage (e).isValid());
    EXPECT_TRUE (Inspect::logo (e).getImage().isNull());
    // One failed picture must not stop the others from loading.
    EXPECT_TRUE (Inspect::background (e).getImage().isValid());
}

TEST_F (EditorFixture, AnUndecodableGlowPictureDrawsNoGlow)
{
    UndecodablePicture broken (BinaryData::TheQuorvelFull_jpg, BinaryData::TheQuorvelFull_jpgSize);
    auto& e = openEditor();
    auto& overlay = Inspect::overlay (e);

    // The image starts fully transparent and receives the overlay alone, so an alpha of 0 at the
    // lamp means nothing was drawn there.
    juce::Image image (juce::Image::ARGB, 850, 600, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    overlay.paintEntireComponent (g, false);
    EXPECT_EQ (image.getPixelAt (428, 178).getAlpha(), 0);
}
