/*
 * Checks a two-frame footswitch bound to the plug-in's on/off parameter, using real mouse events
 * and pixels read back from snapshots. The parameter flips at the press, inside one change
 * gesture, while the frame shows only whether the button is held, so on/off and pressed/released
 * are checked separately. A coloured test strip makes each frame recognisable from single pixels.
 * The fixture collects the callback's reports in states, and a GestureRecorder counts what the
 * parameter's listeners see. Tests clear states and create the recorder after their setup, so that
 * only the steps under test are counted.
 */
#include "editor/AttachedFilmstripToggle.h"
#include "support/ProcessorHarness.h"
#include "widgets/WidgetFixture.h"

using WidgetTestSupport::GestureRecorder;

namespace
{
    const auto releasedColour = juce::Colour (0xffff0000);
    const auto pressedColour = juce::Colour (0xff0000ff);
    const auto bottomColour = juce::Colour (0xffffff00);
    const auto spareColour = juce::Colour (0xff00ff00);
    constexpr int bottomBandHeight = 48;

    // Released frame red, pressed frame blue, the bottom band of both yellow, and any column past the two
    // frames green.
    juce::Image makeStrip (int width, int height)
    {
        juce::Image strip (juce::Image::ARGB, width, height, true);
        juce::Graphics g (strip);
        g.setColour (releasedColour);
        g.fillRect (0, 0, 200, height);
        g.setColour (pressedColour);
        g.fillRect (200, 0, 200, height);
        g.setColour (spareColour);
        // For a strip 400 wide this rectangle is empty; at 401 it fills the single odd column,
        // which must never show up in a drawn frame.
        g.fillRect (400, 0, width - 400, height);
        // Painted last so that it covers the lower part of both frames. In a strip 192 high it
        // starts at row 144.
        g.setColour (bottomColour);
        g.fillRect (0, height - bottomBandHeight, 400, bottomBandHeight);
        return strip;
    }

    juce::Image snapshotOf (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), false);
    }

    bool isClose (juce::Colour a, juce::Colour b)
    {
        // Each colour channel may be off by up to 23, which leaves room for blending when the
        // strip is scaled. Only the alpha of a is checked, so the drawn pixel goes first and the
        // expected colour second.
        const auto near = [] (juce::uint8 x, juce::uint8 y) { return std::abs ((int) x - (int) y) < 24; };
        return near (a.getRed(), b.getRed()) && near (a.getGreen(), b.getGreen()) && near (a.getBlue(), b.getBlue())
            && a.getAlpha() > 200;
    }
}

// Googletest builds a new fixture for each test, so every test starts with its own parameter and
// footswitch, the pointer away from the button.
class Footswitch : public WidgetFixture
{
protected:
    Footswitch()
    {
        place (footswitch, { 320, 10, 110, 108 });
        footswitch.setImage (makeStrip (400, 192));
        showEditor();
        // The pointer may already be where the button appears, which would start a test in the
        // hover state.
        moveAway();
    }

    FilmstripToggleButton& button() { return *dynamic_cast<FilmstripToggleButton*> (footswitch.getChildComponent (0)); }

    // Reads a pixel clear of the bottom band: in a button 108 high the band starts at row 81, so
    // row 40 shows the frame's own colour.
    juce::Colour frameColour() { return snapshotOf (button()).getPixelAt (55, 40); }

    void moveAway() { mouse.moveTo (editor, { 550, 300 }); }

    juce::AudioParameterBool& enabled() { return *parameters.main.pluginEnabled; }

    // Must stay declared before footswitch: the toggle calls its callback while it is being
    // constructed, and that call already appends here.
    std::vector<bool> states;
    AttachedFilmstripToggle footswitch { editor, *parameters.main.pluginEnabled,
                                         [this] (bool isOn) { states.push_back (isOn); } };
};

namespace
{
    enum class Step { enter, press, rightPress, moveOff, moveOn, release, leave };

    // One row of the table: the steps to play, then the button state and the number of parameter
    // flips expected after the last step, before the closing release.
    struct EventCase
    {
        const char* what;
        std::vector<Step> steps;
        juce::Button::ButtonState state;
        int toggles;
    };
}

TEST_F (Footswitch, EventTable)
{
    using S = Step;
    using B = juce::Button;

    // Each press counts as one toggle, with either button and wherever the release lands. Moving
    // off and back on while held changes the button state but adds no toggle.
    const EventCase cases[] = {
        { "mouse moves onto it", { S::enter }, B::buttonOver, 0 },
        { "a button goes down over it", { S::enter, S::press }, B::buttonDown, 1 },
        { "the right button goes down over it", { S::enter, S::rightPress }, B::buttonDown, 1 },
        { "moved off while held", { S::enter, S::press, S::moveOff }, B::buttonNormal, 1 },
        { "moved back on while held", { S::enter, S::press, S::moveOff, S::moveOn }, B::buttonDown, 1 },
        { "off and on twice while held", { S::enter, S::press, S::moveOff, S::moveOn, S::moveOff, S::moveOn }, B::buttonDown, 1 },
        { "released over it", { S::enter, S::press, S::release }, B::buttonOver, 1 },
        { "released away from it", { S::enter, S::press, S::moveOff, S::release }, B::buttonNormal, 1 },
        { "mouse leaves", { S::enter, S::leave }, B::buttonNormal, 0 },
        { "a double-click", { S::enter, S::press, S::release, S::press, S::release }, B::buttonOver, 2 },
        { "a press after a release away", { S::enter, S::press, S::moveOff, S::release, S::enter, S::press }, B::buttonDown, 2 },
    };

    for (const auto& c : cases)
    {
        moveAway();
        // The cases share one parameter, so each starts from whatever the previous one left.
        // Expectations are therefore relative to this value.
        const auto wasOn = enabled().get();
        states.clear();
        GestureRecorder recorder (enabled());

        for (auto step : c.steps)
        {
            switch (step)
            {
                case S::enter:      mouse.moveTo (button()); break;
                case S::press:      mouse.press(); break;
                case S::rightPress: mouse.press (juce::ModifierKeys::rightButtonModifier); break;
                case S::moveOff:    moveAway(); break;
                case S::moveOn:     mouse.moveTo (button()); break;
                case S::release:    mouse.release(); break;
                case S::leave:      moveAway(); break;
            }
        }

        // The button's own toggle state picks the frame and follows the press; it does not tell
        // whether the effect is on.
        const auto isHeld = c.state == B::buttonDown;
        // An odd number of toggles inverts the start value and an even number restores it:
        // starting on, one press gives off and a double-click gives on again.
        const auto isOn = (c.toggles % 2 == 1) != wasOn;

        EXPECT_EQ (button().getState(), c.state) << c.what;
        EXPECT_EQ (button().getToggleState(), isHeld) << c.what;
        EXPECT_TRUE (isClose (frameColour(), isHeld ? pressedColour : releasedColour)) << c.what;
        EXPECT_EQ (enabled().get(), isOn) << c.what;
        EXPECT_EQ (recorder.begins, c.toggles) << c.what;
        // Begins and ends must both match the toggles, so each press is a complete gesture even
        // while the button is still held.
        EXPECT_EQ (recorder.ends, c.toggles) << c.what;
        EXPECT_EQ (recorder.changesOutsideGestures, 0) << c.what;
        EXPECT_EQ (states.size(), (size_t) c.toggles) << c.what;

        // The reports alternate, starting with the opposite of the start value: from on, a
        // double-click reports off, then on.
        for (size_t i = 0; i < states.size(); ++i)
            EXPECT_EQ (states[i], (i % 2 == 0) != wasOn) << c.what << ", call " << i;

        // Releasing the right button opens the host's menu, which would hold back the next case's events.
        mouse.release();
        WidgetTestSupport::dismissMenus();
    }
}

TEST_F (Footswitch, PressWhileOffSwitchesOnAtThePressAndTheReleaseChangesNothing)
{
    ProcessorHarness::setPlain (enabled(), 0.0f);
    // Changes made from outside reach the callback too, so the setup's own report is dropped here.
    states.clear();
    GestureRecorder recorder (enabled());

    mouse.moveTo (button());
    mouse.press();

    EXPECT_TRUE (enabled().get());
    EXPECT_EQ (recorder.begins, 1);
    EXPECT_EQ (recorder.ends, 1);
    EXPECT_EQ (states, std::vector<bool> { true });
    EXPECT_TRUE (isClose (frameColour(), pressedColour));

    mouse.release();
    // Gives anything the release might have posted time to arrive before checking that nothing
    // changed.
    ProcessorHarness::flushMessages (30);

    EXPECT_TRUE (enabled().get());
    EXPECT_EQ (recorder.begins, 1);
    EXPECT_EQ (states, std::vector<bool> { true });
    EXPECT_TRUE (isClose (frameColour(), releasedColour));
}

TEST_F (Footswitch, PressTogglesFromTheParametersCurrentValueWhoeverSetItLast)
{
    ProcessorHarness::setPlain (enabled(), 0.0f);
    mouse.click (button());
    ASSERT_TRUE (enabled().get());

    // The click left the parameter on, and this turns it off behind the button's back. A button
    // that relied on its own last value would now send off again; the expected result is on.
    ProcessorHarness::setPlain (enabled(), 0.0f);
    states.clear();
    GestureRecorder recorder (enabled());

    mouse.click (button());

    EXPECT_TRUE (enabled().get());
    EXPECT_EQ (recorder.begins, 1);
    EXPECT_EQ (recorder.ends, 1);
    EXPECT_EQ (states, std::vector<bool> { true });
}

TEST_F (Footswitch, RightClickTogglesAtThePressAndOpensTheHostMenuAtTheRelease)
{
    ASSERT_TRUE (enabled().get());
    GestureRecorder recorder (enabled());

    mouse.moveTo (button());
    mouse.press (juce::ModifierKeys::rightButtonModifier);

    // At the press the parameter has already flipped, but the host has not yet been asked for a
    // menu; both halves of a right click are checked apart.
    EXPECT_FALSE (enabled().get());
    EXPECT_TRUE (WidgetTestSupport::activeMenuWindows().empty());
    EXPECT_TRUE (hostContext.askedFor.empty());

    mouse.release();

    EXPECT_EQ (WidgetTestSupport::activeMenuWindows().size(), 1u);
    EXPECT_TRUE (WidgetTestSupport::dismissMenus());
    EXPECT_EQ (hostContext.askedFor, std::vector<const juce::AudioProcessorParameter*> { &enabled() });
    // Neither the release nor closing the menu may flip the parameter again.
    EXPECT_FALSE (enabled().get());
    EXPECT_EQ (recorder.begins, 1);
    EXPECT_EQ (recorder.ends, 1);
}

TEST_F (Footswitch, ChangesMadeElsewhereReachTheCallbackButNotTheFrame)
{
    states.clear();

    // The parameter starts on, so both calls are real changes. No messages are run in between, so
    // the callback has to be reached directly from the parameter change.
    ProcessorHarness::setPlain (enabled(), 0.0f);
    ProcessorHarness::setPlain (enabled(), 1.0f);

    EXPECT_EQ (states, (std::vector<bool> { false, true }));
    EXPECT_EQ (button().getState(), juce::Button::buttonNormal);
    EXPECT_FALSE (button().getToggleState());
    EXPECT_TRUE (isClose (frameColour(), releasedColour));
}

namespace
{
    // A raw value placed in the parameter, and what constructing a toggle on it should leave
    // behind: the value, the number of gestures and the callback's reports.
    struct StoredCase
    {
        float stored;
        float afterConstruction;
        int gestures;
        std::vector<bool> calls;
    };
}

TEST_F (Footswitch, ConstructionSnapsAStoredValueBetweenTheStatesAndReportsTheState)
{
    // A value between the states is written back as the nearer one, which costs a gesture and an
    // extra report: 0.7 becomes 1.0 and reports true twice. An exact 0.0 or 1.0 is reported once
    // and written by nobody.
    const StoredCase cases[] = {
        { 0.7f, 1.0f, 1, { true, true } },
        { 0.3f, 0.0f, 1, { false, false } },
        { 0.0f, 0.0f, 0, { false } },
        { 1.0f, 1.0f, 0, { true } },
    };

    for (const auto& c : cases)
    {
        enabled().setValueNotifyingHost (c.stored);
        // get() would give only on or off, so the raw value is read through the base class. This
        // also confirms that the fixture's own toggle left it unsnapped.
        ASSERT_FLOAT_EQ (static_cast<juce::AudioProcessorParameter&> (enabled()).getValue(), c.stored);

        GestureRecorder recorder (enabled());
        std::vector<bool> calls;
        AttachedFilmstripToggle another (editor, enabled(), [&calls] (bool isOn) { calls.push_back (isOn); });

        EXPECT_FLOAT_EQ (static_cast<juce::AudioProcessorParameter&> (enabled()).getValue(), c.afterConstruction) << "stored " << c.stored;
        EXPECT_EQ (recorder.begins, c.gestures) << "stored " << c.stored;
        EXPECT_EQ (recorder.ends, c.gestures) << "stored " << c.stored;
        EXPECT_EQ (calls, c.calls) << "stored " << c.stored;
    }
}

TEST_F (Footswitch, FramesAreHalfTheStripWideAndTheStripHighStretchedOverTheButton)
{
    // Both widths must give frames of 200 columns: 401 / 2 rounds down, and the spare green column
    // would otherwise tint the right edge of the pressed frame.
    for (auto stripWidth : { 400, 401 })
    {
        footswitch.setImage (makeStrip (stripWidth, 192));

        for (auto held : { false, true })
        {
            if (held)
            {
                mouse.moveTo (button());
                mouse.press();
            }

            const auto image = snapshotOf (button());
            const auto face = held ? pressedColour : releasedColour;
            const auto what = juce::String (stripWidth) + (held ? " pressed" : " released");

            EXPECT_TRUE (isClose (image.getPixelAt (0, 0), face)) << what;
            EXPECT_TRUE (isClose (image.getPixelAt (109, 0), face)) << what;
            EXPECT_TRUE (isClose (image.getPixelAt (109, 60), face)) << what;
            EXPECT_TRUE (isClose (image.getPixelAt (0, 107), bottomColour)) << what;
            EXPECT_TRUE (isClose (image.getPixelAt (109, 107), bottomColour)) << what;
            // The band is 108 * 48 / 192 = 27 pixels high on the button, so these rows are 84,
            // inside it, and 76, above it. The 4 pixel margin keeps both away from the blended
            // edge.
            EXPECT_TRUE (isClose (image.getPixelAt (55, 107 - 108 * bottomBandHeight / 192 + 4), bottomColour)) << what;
            EXPECT_TRUE (isClose (image.getPixelAt (55, 107 - 108 * bottomBandHeight / 192 - 4), face)) << what;

            // Lets go so that the next strip starts with the released frame. The pointer stays
            // over the button, but hovering does not change the frame.
            if (held)
                mouse.release();
        }
    }
}

TEST_F (Footswitch, WithoutAStripNothingIsDrawnAndPressesStillToggle)
{
    std::vector<bool> calls;
    AttachedFilmstripToggle bare (editor, enabled(), [&calls] (bool isOn) { calls.push_back (isOn); });
    place (bare, { 440, 10, 110, 108 });
    auto& bareButton = *bare.getChildComponent (0);

    // Snapshots start out transparent, so a single pixel with any alpha means that something was
    // painted.
    auto drawsNothing = [&bareButton]
    {
        const auto image = snapshotOf (bareButton);

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;

        return true;
    };

    EXPECT_TRUE (drawsNothing());

    const auto wasOn = enabled().get();
    mouse.moveTo (bareButton);
    mouse.press();
    EXPECT_TRUE (drawsNothing());
    mouse.release();
    EXPECT_NE (enabled().get(), wasOn);

    bare.setImage (makeStrip (400, 192));
    EXPECT_FALSE (drawsNothing());
    // A null image takes the strip away again, returning the button to drawing nothing.
    bare.setImage (juce::Image());
    EXPECT_TRUE (drawsNothing());

    mouse.click (bareButton);
    EXPECT_EQ (enabled().get(), wasOn);
    // One report from construction and one from each of the two presses; changing the image
    // reports nothing.
    EXPECT_EQ (calls.size(), 3u);
}
