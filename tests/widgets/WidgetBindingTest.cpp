/*
 * Checks that editor widgets and plug-in parameters stay in step in both directions. One direction
 * sets a parameter, on the message thread or another one, and reads what the widget shows; the
 * other drives the widget by mouse or key and lets a GestureRecorder count what the parameter
 * reports. The recorder is created after any set-up change, so its counts cover the tested action
 * alone. Mouse tests place the widget and show the editor before they use the mouse.
 */
#include "editor/AttachedCombo.h"
#include "editor/AttachedFilmstripToggle.h"
#include "editor/AttachedSlider.h"
#include "editor/AttachedToggle.h"
#include "editor/DistortionControls.h"
#include "editor/LadderControls.h"
#include "support/ProcessorHarness.h"
#include "widgets/WidgetFixture.h"

#include <functional>
#include <thread>

using WidgetTestSupport::child;
using WidgetTestSupport::GestureRecorder;

class WidgetBinding : public WidgetFixture
{
protected:
    // Index 0 is the JUCE control inside each attached widget. child() throws if the type there
    // differs, so a changed child order fails the test instead of reading another control.
    juce::Slider& slider() { return child<juce::Slider> (knob, 0); }
    juce::ToggleButton& tickBox() { return child<juce::ToggleButton> (toggle, 0); }
    juce::ComboBox& box() { return child<juce::ComboBox> (combo, 0); }

    AttachedSlider knob { editor, *parameters.main.inputGainUi };
    AttachedToggle toggle { editor, *parameters.bias.biasEnabled };
    AttachedCombo combo { editor, *parameters.ladder.ladderMode };
    // Declared before the footswitch, whose callback writes here, so that the list exists before
    // the first call and outlives the last one.
    std::vector<bool> footswitchStates;
    AttachedFilmstripToggle footswitch { editor, *parameters.main.pluginEnabled,
                                         [this] (bool isOn) { footswitchStates.push_back (isOn); } };
};

namespace
{
    // The two values differ in each case, so a stale display can be told from an updated one.
    // shown turns the widget's state into a float, with 1 for on and 0 for off.
    struct FollowCase
    {
        const char* what;
        juce::RangedAudioParameter* parameter;
        float first, second;
        std::function<float()> shown;
    };
}

TEST_F (WidgetBinding, EachWidgetFollowsAParameterSetOnTheMessageThreadAtOnceAndFromAnotherThreadOnTheNextLoopTurn)
{
    const FollowCase cases[] = {
        { "knob", parameters.main.inputGainUi, 6.0f, -3.5f, [this] { return (float) slider().getValue(); } },
        { "tick box", parameters.bias.biasEnabled, 0.0f, 1.0f, [this] { return tickBox().getToggleState() ? 1.0f : 0.0f; } },
        { "combo", parameters.ladder.ladderMode, 4.0f, 2.0f, [this] { return (float) box().getSelectedItemIndex(); } },
        { "footswitch", parameters.main.pluginEnabled, 0.0f, 1.0f, [this] { return footswitchStates.back() ? 1.0f : 0.0f; } },
    };

    for (const auto& c : cases)
    {
        ProcessorHarness::setPlain (*c.parameter, c.first);
        EXPECT_FLOAT_EQ (c.shown(), c.first) << c.what << " on the message thread";

        // Joining at once means the change is complete while the message loop has not yet turned,
        // so the knob, for example, must show 6 until the flush and -3.5 after it.
        std::thread host ([&c] { ProcessorHarness::setPlain (*c.parameter, c.second); });
        host.join();
        EXPECT_FLOAT_EQ (c.shown(), c.first) << c.what << " before the message loop runs";

        ProcessorHarness::flushMessages (30);
        EXPECT_FLOAT_EQ (c.shown(), c.second) << c.what << " after the message loop ran";
    }
}

TEST_F (WidgetBinding, QuickChangesFromAnotherThreadArriveWithTheLatestValue)
{
    // Drops the states reported so far, so that a non-empty list below proves that the thread's
    // changes arrived. How many calls come is left open; only the last value, off, must win.
    footswitchStates.clear();

    std::thread host ([this]
    {
        for (auto value : { 0.0f, 1.0f, 0.0f })
            ProcessorHarness::setPlain (*parameters.main.pluginEnabled, value);
    });
    host.join();
    ProcessorHarness::flushMessages (30);

    ASSERT_FALSE (footswitchStates.empty());
    EXPECT_FALSE (footswitchStates.back());
}

TEST_F (WidgetBinding, DraggingTheKnobSendsOneGesture)
{
    place (knob, { 10, 10, 82, 160 });
    showEditor();
    GestureRecorder recorder (*parameters.main.inputGainUi);

    mouse.moveTo (slider());
    mouse.press();

    // Upward steps have a negative y and raise a rotary slider, hence the gain above 0 dB at the
    // end. Several moves must give several values inside a single gesture.
    for (auto step : { 10, 20, 30, 40 })
        mouse.moveTo (slider(), slider().getLocalBounds().getCentre().translated (0, -step));

    mouse.release();

    EXPECT_EQ (recorder.begins, 1);
    EXPECT_EQ (recorder.ends, 1);
    EXPECT_EQ (recorder.changesOutsideGestures, 0);
    EXPECT_GT (recorder.values.size(), 1u);
    EXPECT_GT (parameters.main.inputGainUi->get(), 0.0f);
    EXPECT_DOUBLE_EQ (slider().getValue(), (double) parameters.main.inputGainUi->get());
}

TEST_F (WidgetBinding, ClickingTheTickBoxSendsOneGesture)
{
    place (toggle, { 100, 10, 80, 155 });
    showEditor();
    GestureRecorder recorder (*parameters.bias.biasEnabled);

    mouse.click (tickBox());

    EXPECT_EQ (recorder.begins, 1);
    EXPECT_EQ (recorder.ends, 1);
    EXPECT_EQ (recorder.changesOutsideGestures, 0);
    // A single entry, the normalised 0 for off: the button starts on and the click reports one
    // change.
    EXPECT_EQ (recorder.values, std::vector<float> { 0.0f });
    EXPECT_FALSE (tickBox().getToggleState());
}

TEST_F (WidgetBinding, ChoosingAComboItemSendsOneGesture)
{
    GestureRecorder recorder (*parameters.ladder.ladderMode);

    // The down key selects the next item without opening the menu, here index 2. JUCE's combo box
    // tells its listeners asynchronously, so the parameter is read only after the loop has run.
    box().keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    ProcessorHarness::flushMessages (30);

    EXPECT_EQ (recorder.begins, 1);
    EXPECT_EQ (recorder.ends, 1);
    EXPECT_EQ (recorder.changesOutsideGestures, 0);
    EXPECT_EQ (parameters.ladder.ladderMode->getIndex(), 2);
    EXPECT_EQ (box().getText(), "HP12");
}

TEST_F (WidgetBinding, ComboHoldsTheChoicesWithIdsFromOneAndSelectsTheCurrentOneAtOnce)
{
    AttachedCombo letters (editor, WidgetTestSupport::letters (processor));
    auto& lettersBox = child<juce::ComboBox> (letters, 0);

    ASSERT_EQ (lettersBox.getNumItems(), 3);

    const std::pair<const char*, int> items[] = { { "A", 1 }, { "B", 2 }, { "C", 3 } };

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (lettersBox.getItemText (i), items[i].first);
        EXPECT_EQ (lettersBox.getItemId (i), items[i].second);
    }

    // The layout's default index 1 is B, and IDs run one ahead of indexes, so the ID is 2.
    EXPECT_EQ (lettersBox.getSelectedId(), 2);

    AttachedCombo::ComboWithItems oversampling (*parameters.distortion.distortionOversampler);
    const juce::StringArray choices { "2X", "4X", "8X", "2X compensated", "4X compensated", "8X compensated" };

    ASSERT_EQ (oversampling.getNumItems(), choices.size());

    for (int i = 0; i < choices.size(); ++i)
    {
        EXPECT_EQ (oversampling.getItemText (i), choices[i]);
        EXPECT_EQ (oversampling.getItemId (i), i + 1);
    }

    // Without an attachment the box is filled but nothing is selected, which JUCE reports as ID 0;
    // an item could not use that ID.
    EXPECT_EQ (oversampling.getSelectedId(), 0);
}

TEST_F (WidgetBinding, ValueBoxEndsInASpaceAndTheParametersUnit)
{
    struct Case
    {
        juce::RangedAudioParameter* parameter;
        const char* suffix;
        const char* text;
    };

    // The last case has no unit, so the suffix is the space alone and the text ends in it.
    const Case cases[] = {
        { parameters.main.inputGainUi, " dB", "0.00 dB" },
        { parameters.distortion.distortionLowpass, " Hz", "6295.00 Hz" },
        { parameters.main.mix, " %", "100 %" },
        { parameters.bias.bias, " ", "0.0800000 " },
    };

    for (const auto& c : cases)
    {
        AttachedSlider widget (editor, *c.parameter);
        auto& widgetSlider = child<juce::Slider> (widget, 0);

        EXPECT_EQ (widgetSlider.getTextValueSuffix(), c.suffix);
        EXPECT_EQ (WidgetTestSupport::valueBoxOf (widgetSlider).getText(), c.text);
    }
}

TEST_F (WidgetBinding, ValueBoxCannotBeTypedInto)
{
    place (knob, { 10, 10, 82, 160 });
    showEditor();
    auto& valueBox = WidgetTestSupport::valueBoxOf (slider());

    // Both kinds of click are tried because a JUCE label can be set to open its editor on either.
    mouse.doubleClick (valueBox);
    mouse.click (valueBox);

    EXPECT_FALSE (valueBox.isEditable());
    EXPECT_EQ (valueBox.getCurrentTextEditor(), nullptr);
    EXPECT_EQ (valueBox.getText(), "0.00 dB");
}

TEST_F (WidgetBinding, DoubleClickReturnsTheKnobToTheDefaultInsideGestures)
{
    place (knob, { 10, 10, 82, 160 });
    showEditor();
    ProcessorHarness::setPlain (*parameters.main.inputGainUi, 6.0f);
    GestureRecorder recorder (*parameters.main.inputGainUi);

    mouse.doubleClick (slider());

    // JUCE's slider opens a gesture for each press and nests the double-click's own one inside the second,
    // so only the balance of the gestures is checked here.
    EXPECT_FLOAT_EQ (parameters.main.inputGainUi->get(), 0.0f);
    // Listeners receive normalised values, and 0 dB lies at 0.5 of this range. The single entry
    // shows that the presses themselves did not move the knob.
    EXPECT_EQ (recorder.values, std::vector<float> { 0.5f });
    EXPECT_EQ (recorder.changesOutsideGestures, 0);
    EXPECT_EQ (recorder.begins, recorder.ends);
}

TEST_F (WidgetBinding, AltClickReturnsTheKnobToTheDefaultAsOneGesture)
{
    place (knob, { 10, 10, 82, 160 });
    showEditor();
    ProcessorHarness::setPlain (*parameters.main.inputGainUi, -7.0f);
    GestureRecorder recorder (*parameters.main.inputGainUi);

    mouse.keys = juce::ModifierKeys (juce::ModifierKeys::altModifier);
    mouse.click (slider());
    mouse.keys = {};

    EXPECT_FLOAT_EQ (parameters.main.inputGainUi->get(), 0.0f);
    EXPECT_EQ (recorder.begins, 1);
    EXPECT_EQ (recorder.ends, 1);
    EXPECT_EQ (recorder.changesOutsideGestures, 0);
}

TEST_F (WidgetBinding, PanelControlsFollowTheirParametersWhileThePanelIsHidden)
{
    DistortionControls distortion (editor, parameters.distortion);
    LadderControls ladder (editor, parameters.ladder);
    ASSERT_FALSE (distortion.isShowing());

    // The plain value of a choice parameter is its index, so 5 picks the sixth item.
    ProcessorHarness::setPlain (*parameters.distortion.distortionOversampler, 5.0f);
    ProcessorHarness::setPlain (*parameters.distortion.distortionEnabled, 0.0f);
    ProcessorHarness::setPlain (*parameters.ladder.ladderCutoff, 1000.0f);

    EXPECT_EQ (child<juce::ComboBox> (distortion.oversamplerCombo, 0).getText(), "8X compensated");
    EXPECT_FALSE (child<juce::ToggleButton> (distortion.enabledToggle, 0).getToggleState());
    EXPECT_NEAR (child<juce::Slider> (ladder.cutoffSlider, 0).getValue(), 1000.0, 0.01);
}
