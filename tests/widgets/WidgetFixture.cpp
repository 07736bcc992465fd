/*
 * Prepares the editor for a widget test, shows it under the inter-process pointer lock when asked,
 * and takes it down again.
 */
#include "widgets/WidgetFixture.h"

#include "support/ProcessorHarness.h"

WidgetFixture::WidgetFixture()
{
    editor.setBounds (60, 60, 600, 400);
    editor.setHostContext (&hostContext);
}

WidgetFixture::~WidgetFixture()
{
    WidgetTestSupport::dismissMenus();
    // The host context is declared after the editor and so destroyed before it; the editor must
    // let go of it here.
    editor.setHostContext (nullptr);

    if (editor.isOnDesktop())
        editor.removeFromDesktop();

    if (holdsPointer)
        pointerLock.exit();
}

void WidgetFixture::showEditor()
{
    holdsPointer = pointerLock.enter();
    editor.addToDesktop (0);
    editor.setVisible (true);
    ProcessorHarness::flushMessages (200);
}

void WidgetFixture::place (juce::Component& widget, juce::Rectangle<int> bounds)
{
    editor.addAndMakeVisible (widget);
    widget.setBounds (bounds);
}
