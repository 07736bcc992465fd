/*
 * Checks that releasing the right button over an attached control asks the host for that control's
 * parameter menu and shows it at the mouse. The fixture places one control of each kind in a shown
 * editor, and its hostContext records the parameters asked for. Tests therefore check two separate
 * things: whether the host was asked, and whether a menu window appeared. Menus are closed after
 * each check, since one left open would affect the clicks that follow.
 */
#include "editor/AttachedCombo.h"
#include "editor/AttachedFilmstripToggle.h"
#include "editor/AttachedSlider.h"
#include "editor/AttachedToggle.h"
#include "widgets/WidgetFixture.h"

#include <functional>

using WidgetTestSupport::child;

namespace
{
    using Parameters = std::vector<const juce::AudioProcessorParameter*>;
}

class HostMenu : public WidgetFixture
{
protected:
    HostMenu()
    {
        place (knob, { 10, 10, 82, 160 });
        place (toggle, { 100, 10, 80, 155 });
        place (combo, { 190, 10, 120, 155 });
        place (footswitch, { 320, 10, 110, 108 });
        showEditor();
    }

    juce::Slider& slider() { return child<juce::Slider> (knob, 0); }

    // A right-button click whose release lands on target; true when a menu then shows at the mouse.
    bool rightClickShowsMenuAtMouse (juce::Component& target)
    {
        mouse.click (target, juce::ModifierKeys::rightButtonModifier);

        const auto menus = WidgetTestSupport::activeMenuWindows();
        // Exactly one menu, touching the pointer within 4 pixels and opening downwards from it:
        // with the mouse at y 200, a menu top of 196 passes and 195 fails.
        const auto atMouse = menus.size() == 1
                             && menus.front()->getScreenBounds().expanded (4).contains (mouse.screenPosition())
                             && menus.front()->getScreenY() >= mouse.screenPosition().y - 4;

        // dismissMenus comes first so that it runs even when atMouse is false; the other order
        // would leave a misplaced menu open for the next case.
        return WidgetTestSupport::dismissMenus() && atMouse;
    }

    AttachedSlider knob { editor, *parameters.main.inputGainUi };
    AttachedToggle toggle { editor, *parameters.bias.biasEnabled };
    AttachedCombo combo { editor, *parameters.ladder.ladderMode };
    AttachedFilmstripToggle footswitch { editor, *parameters.main.pluginEnabled, [] (bool) {} };
};

TEST_F (HostMenu, RightButtonReleaseOverAControlAsksForItsParameterAndShowsTheMenuAtTheMouse)
{
    struct Case
    {
        const char* what;
        // A function rather than a reference, so that the component is looked up when its case
        // runs.
        std::function<juce::Component&()> target;
        const juce::AudioProcessorParameter* parameter;
    };

    const Case cases[] = {
        { "knob", [this]() -> juce::Component& { return slider(); }, parameters.main.inputGainUi },
        { "knob's value box", [this]() -> juce::Component& { return WidgetTestSupport::valueBoxOf (slider()); }, parameters.main.inputGainUi },
        { "tick box", [this]() -> juce::Component& { return child<juce::ToggleButton> (toggle, 0); }, parameters.bias.biasEnabled },
        { "combo", [this]() -> juce::Component& { return child<juce::ComboBox> (combo, 0); }, parameters.ladder.ladderMode },
        { "footswitch", [this]() -> juce::Component& { return *footswitch.getChildComponent (0); }, parameters.main.pluginEnabled },
    };

    for (const auto& c : cases)
    {
        // The comparison below expects a single entry, so requests from earlier cases must go.
        hostContext.askedFor.clear();
        EXPECT_TRUE (rightClickShowsMenuAtMouse (c.target())) << c.what;
        EXPECT_EQ (hostContext.askedFor, Parameters { c.parameter }) << c.what;
    }
}

TEST_F (HostMenu, LeftButtonReleaseShowsNothing)
{
    for (auto* target : { static_cast<juce::Component*> (&slider()), static_cast<juce::Component*> (footswitch.getChildComponent (0)) })
    {
        mouse.click (*target);
        EXPECT_TRUE (WidgetTestSupport::activeMenuWindows().empty());
        // A false result means there was no menu to close, which backs up the window check above.
        EXPECT_FALSE (WidgetTestSupport::dismissMenus());
    }

    EXPECT_TRUE (hostContext.askedFor.empty());
}

TEST_F (HostMenu, RightButtonReleaseOverANameLabelShowsNothing)
{
    // Child 1 is the name label. It lies within the attached component but is not part of the
    // control, so the host must not even be asked.
    mouse.click (child<juce::Label> (knob, 1), juce::ModifierKeys::rightButtonModifier);
    mouse.click (child<juce::Label> (combo, 1), juce::ModifierKeys::rightButtonModifier);

    EXPECT_FALSE (WidgetTestSupport::dismissMenus());
    EXPECT_TRUE (hostContext.askedFor.empty());
}

TEST_F (HostMenu, WithoutAHostContextARightButtonReleaseShowsNothing)
{
    editor.setHostContext (nullptr);

    mouse.click (slider(), juce::ModifierKeys::rightButtonModifier);
    mouse.click (*footswitch.getChildComponent (0), juce::ModifierKeys::rightButtonModifier);

    EXPECT_FALSE (WidgetTestSupport::dismissMenus());
    // The fixture's context still exists but is detached from the editor, so it must not hear of
    // these clicks.
    EXPECT_TRUE (hostContext.askedFor.empty());
}

TEST_F (HostMenu, AHostWithoutAMenuForTheParameterIsAskedButNothingShows)
{
    // The host still receives the request but has nothing to offer, so an entry in askedFor does
    // not imply a visible menu.
    hostContext.offersMenus = false;

    mouse.click (slider(), juce::ModifierKeys::rightButtonModifier);

    EXPECT_FALSE (WidgetTestSupport::dismissMenus());
    EXPECT_EQ (hostContext.askedFor, Parameters { parameters.main.inputGainUi });
}

TEST_F (HostMenu, HostContextIsAskedAtTheClickNotAtConstruction)
{
    editor.setHostContext (nullptr);
    // Attached after the controls were built, so a control that had kept the context from its
    // construction would ask the wrong one.
    WidgetTestSupport::RecordingHostContext laterContext;
    editor.setHostContext (&laterContext);

    mouse.click (child<juce::ToggleButton> (toggle, 0), juce::ModifierKeys::rightButtonModifier);

    EXPECT_TRUE (WidgetTestSupport::dismissMenus());
    EXPECT_EQ (laterContext.askedFor, Parameters { parameters.bias.biasEnabled });
    EXPECT_TRUE (hostContext.askedFor.empty());
    // laterContext is destroyed at the end of this test, before the fixture's editor, so the
    // editor must let go of it first.
    editor.setHostContext (nullptr);
}
