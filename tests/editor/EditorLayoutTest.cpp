/*
 * Opens the editor through the fixture and checks its fixed size, the bounds of its parts, the
 * order of its children and which section panel is marked visible. The tests reach private members
 * through Inspect and change the section through the combo box, whose ids start at 1 while
 * processor.selectedSection starts at 0. The processor stays alive when the window is closed,
 * which lets a stored choice be checked again in a second window. Expected bounds are literal
 * pixels of an 850 by 600 window, so a deliberate layout change has to be repeated here.
 */
#include "EditorFixture.h"

namespace
{
    // The component is held by reference, so a row is usable only while the editor that owns it is
    // open. The name serves the failure message alone.
    struct Placement
    {
        const char* name;
        juce::Component& component;
        juce::Rectangle<int> expected;
    };
}

TEST_F (EditorFixture, WindowIsFixedAt850By600)
{
    auto& e = openEditor();
    EXPECT_EQ (e.getWidth(), 850);
    EXPECT_EQ (e.getHeight(), 600);
    EXPECT_FALSE (e.isResizable());
    // isResizable tells whether the host may resize the window; the drag corner is a separate JUCE
    // option, so it is checked on its own.
    EXPECT_EQ (e.resizableCorner, nullptr);
}

TEST_F (EditorFixture, ResizedPlacesEveryPartAsTheWindowLayoutSays)
{
    auto& e = openEditor();
    // The four panels share one rectangle because one is selected at a time; 20 + 810 = 830 leaves
    // 20 pixels on either side. The version area ends at 515 + 125 = 640, below the window's edge,
    // but its middle, about 577, lies inside.
    const Placement table[] = {
        { "logo", Inspect::logo (e), { 580, 465, 250, 125 } },
        { "version", Inspect::version (e), { 580, 515, 250, 125 } },
        { "basicControls", Inspect::basicControls (e), { 0, 0, 850, 600 } },
        { "background", Inspect::background (e), { 0, 0, 850, 600 } },
        { "overlay", Inspect::overlay (e), { 0, 0, 850, 600 } },
        { "sectionSelector", Inspect::sectionSelector (e), { 325, 373, 200, 24 } },
        { "inputLeftMeter", Inspect::inputLeftMeter (e), { 34, 20, 6, 180 } },
        { "inputRightMeter", Inspect::inputRightMeter (e), { 44, 20, 6, 180 } },
        { "outputLeftMeter", Inspect::outputLeftMeter (e), { 806, 20, 6, 180 } },
        { "outputRightMeter", Inspect::outputRightMeter (e), { 816, 20, 6, 180 } },
        { "biasControls", Inspect::biasControls (e), { 20, 405, 810, 155 } },
        { "distortionControls", Inspect::distortionControls (e), { 20, 405, 810, 155 } },
        { "multiBandControls", Inspect::multiBandControls (e), { 20, 405, 810, 155 } },
        { "ladderControls", Inspect::ladderControls (e), { 20, 405, 810, 155 } },
    };

    for (const auto& row : table)
        EXPECT_EQ (row.component.getBounds(), row.expected) << row.name;
}

TEST_F (EditorFixture, NineChildrenInOrderFromBackToFront)
{
    auto& e = openEditor();
    // JUCE paints children from index 0 upwards, so the meters must follow the background and
    // overlay to show over the picture. The full-window basicControls come later still, with only
    // the logo and version in front.
    juce::Component* expected[] = { &Inspect::background (e), &Inspect::overlay (e), &Inspect::inputLeftMeter (e),
                                    &Inspect::inputRightMeter (e), &Inspect::outputLeftMeter (e), &Inspect::outputRightMeter (e),
                                    &Inspect::basicControls (e), &Inspect::logo (e), &Inspect::version (e) };

    ASSERT_EQ (e.getNumChildComponents(), 9);
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ (e.getChildComponent (i), expected[i]) << "child " << i;
        EXPECT_TRUE (expected[i]->isVisible()) << "child " << i;
    }
}

TEST_F (EditorFixture, SelectorLabelAndPanelsStayOffTheWindowWithOnlyTheSelectedPanelMarkedVisible)
{
    auto& e = openEditor();
    // A component without a parent is not drawn in the window whatever its visible flag says. The
    // flags checked further down therefore record the selection, not what is on screen.
    EXPECT_EQ (Inspect::sectionSelector (e).getParentComponent(), nullptr);
    EXPECT_EQ (Inspect::sectionLabel (e).getParentComponent(), nullptr);
    EXPECT_EQ (Inspect::biasControls (e).getParentComponent(), nullptr);
    EXPECT_EQ (Inspect::distortionControls (e).getParentComponent(), nullptr);
    EXPECT_EQ (Inspect::multiBandControls (e).getParentComponent(), nullptr);
    EXPECT_EQ (Inspect::ladderControls (e).getParentComponent(), nullptr);

    EXPECT_EQ (Inspect::sectionSelector (e).getSelectedId(), 1);
    EXPECT_TRUE (Inspect::biasControls (e).isVisible());
    EXPECT_FALSE (Inspect::distortionControls (e).isVisible());
    EXPECT_FALSE (Inspect::multiBandControls (e).isVisible());
    EXPECT_FALSE (Inspect::ladderControls (e).isVisible());
}

TEST_F (EditorFixture, SelectorOffersTheFourSectionsUnderTwoHeadings)
{
    auto& selector = Inspect::sectionSelector (openEditor());
    // Ids start at 1 because a JUCE combo box reports 0 when nothing is selected.
    const std::pair<const char*, int> items[] = { { "Bias", 1 }, { "Distortion", 2 }, { "Multi-band", 3 }, { "Ladder filter", 4 } };

    ASSERT_EQ (selector.getNumItems(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (selector.getItemText (i), items[i].first);
        EXPECT_EQ (selector.getItemId (i), items[i].second);
    }

    auto* menu = selector.getRootMenu();
    juce::StringArray headings;
    // The item count of four above leaves the headings out, so they have to be collected from the
    // menu behind the box.
    for (juce::PopupMenu::MenuItemIterator it (*menu); it.next();)
        if (it.getItem().isSectionHeader)
            headings.add (it.getItem().text);
    EXPECT_EQ (headings, juce::StringArray ({ "Main", "Others" }));
}

TEST_F (EditorFixture, SectionLabelIsAttachedToTheLeftOfTheSelector)
{
    auto& e = openEditor();
    auto& label = Inspect::sectionLabel (e);
    EXPECT_EQ (label.getText(), "Audio effect: ");
    EXPECT_EQ (label.getAttachedComponent(), &Inspect::sectionSelector (e));
    EXPECT_TRUE (label.isAttachedOnLeft());
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centredRight);
    // JUCE positions an attached label from its owner's bounds, so the label has to end where the
    // selector begins, at x = 325.
    EXPECT_EQ (label.getRight(), Inspect::sectionSelector (e).getX());
}

TEST_F (EditorFixture, ChosenSectionSurvivesClosingAndReopeningTheWindow)
{
    auto& first = openEditor();
    // The synchronous notification runs the change handling before the call returns, so the
    // results can be checked at once. Id 3 is stored as section 3 - 1 = 2.
    Inspect::sectionSelector (first).setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (processor.selectedSection, 2);
    EXPECT_TRUE (Inspect::multiBandControls (first).isVisible());
    EXPECT_FALSE (Inspect::biasControls (first).isVisible());
    closeEditor();

    auto& second = openEditor();
    // The new window has only the processor to learn the choice from: stored section 2 becomes id
    // 3 again.
    EXPECT_EQ (Inspect::sectionSelector (second).getSelectedId(), 3);
    EXPECT_TRUE (Inspect::multiBandControls (second).isVisible());
    EXPECT_FALSE (Inspect::biasControls (second).isVisible());
    EXPECT_FALSE (Inspect::distortionControls (second).isVisible());
    EXPECT_FALSE (Inspect::ladderControls (second).isVisible());

    Inspect::sectionSelector (second).setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (processor.selectedSection, 3);
    EXPECT_TRUE (Inspect::ladderControls (second).isVisible());
    EXPECT_FALSE (Inspect::multiBandControls (second).isVisible());
}

TEST_F (EditorFixture, SectionOutOfRangeSelectsNothingAndHidesEveryPanel)
{
    // Set before opening, so that the window starts from it. Section 7 would need id 8, which no
    // item has, and the selection falls to 0.
    processor.selectedSection = 7;
    auto& e = openEditor();
    EXPECT_EQ (Inspect::sectionSelector (e).getSelectedId(), 0);
    EXPECT_FALSE (Inspect::biasControls (e).isVisible());
    EXPECT_FALSE (Inspect::distortionControls (e).isVisible());
    EXPECT_FALSE (Inspect::multiBandControls (e).isVisible());
    EXPECT_FALSE (Inspect::ladderControls (e).isVisible());
    // Opening the window must not write the empty selection back over the stored section.
    EXPECT_EQ (processor.selectedSection, 7);
}

TEST_F (EditorFixture, FootswitchOwnsTheBypassCallbackOnceTheWindowIsBuilt)
{
    // A std::function converts to false when it is empty, so the editor must no longer hold a
    // callable itself.
    EXPECT_FALSE (Inspect::onBypass (openEditor()));
}

TEST_F (EditorFixture, WindowIsCreatedByThePluginProcessorOnly)
{
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_NO_THROW (openEditor());

    // The plain engine must answer both questions alike: it reports no editor and returns null
    // when asked for one.
    TheQuorvelProcessor engineAlone;
    EXPECT_FALSE (engineAlone.hasEditor());
    EXPECT_EQ (engineAlone.createEditorIfNeeded(), nullptr);
}
