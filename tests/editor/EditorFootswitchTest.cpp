/*
 * Drives the footswitch with a simulated mouse and checks the parameter and the background picture
 * together, first switching off and then on again.
 */
#include "EditorFixture.h"

#include "support/ProcessorHarness.h"
#include "widgets/MouseDriver.h"

TEST_F (EditorFixture, PressingTheFootswitchSwitchesTheEffectAndSwapsThePicture)
{
    auto& e = openEditor();
    e.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    e.setVisible (true);
    ProcessorHarness::flushMessages (100);

    auto& pluginEnabled = *processor.getParameterSet().main.pluginEnabled;
    auto& footswitch = Inspect::basicControls (e).footswitch;
    MouseDriver mouse (e);

    mouse.moveTo (footswitch);
    mouse.press();
    // Checked before the release: the press itself switches the effect, which starts out enabled.
    EXPECT_FALSE (pluginEnabled.get());
    EXPECT_EQ (Inspect::background (e).getImage(), Inspect::bypassedImage (e));
    mouse.release();
    // Letting go must not switch it back.
    EXPECT_EQ (Inspect::background (e).getImage(), Inspect::bypassedImage (e));

    ProcessorHarness::flushMessages (600);
    mouse.click (footswitch);
    EXPECT_TRUE (pluginEnabled.get());
    EXPECT_EQ (Inspect::background (e).getImage(), Inspect::enabledImage (e));
}
