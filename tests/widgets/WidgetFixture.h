#pragma once

#include "widgets/MouseDriver.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// A processor, a test editor with a recording host context, and a mouse for the editor once it is shown.
class WidgetFixture : public ::testing::Test
{
protected:
    WidgetFixture();
    ~WidgetFixture() override;

    // Puts the editor on the desktop as a window and waits until the window manager has placed it. The mouse
    // pointer is shared by every test program on the display, so one window at a time holds it.
    void showEditor();

    void place (juce::Component& widget, juce::Rectangle<int> bounds);

    TheQuorvelProcessor processor { WidgetTestSupport::layoutWithLetters() };
    ParameterSet& parameters { processor.getParameterSet() };
    WidgetTestSupport::TestEditor editor { processor };
    WidgetTestSupport::RecordingHostContext hostContext;
    MouseDriver mouse { editor };

private:
    juce::InterProcessLock pointerLock { "QuorvelTestPointer" };
    bool holdsPointer = false;
};
