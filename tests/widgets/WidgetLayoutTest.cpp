/*
 * Pins down the pixel positions, child order and texts of the editor's widgets and panels, without
 * putting a window on the desktop. A test builds a widget or panel on the fixture's editor, sets
 * its size, which makes JUCE lay out the children at once, and compares their bounds with expected
 * ones. Single widgets mostly go through boundsAt, panels through expectCells, which works from
 * exact fractional cells. Attached widgets are read by child index: 0 for the control, 1 for the
 * name label of a knob or combo.
 */
#include "editor/AttachedCombo.h"
#include "editor/AttachedFilmstripToggle.h"
#include "editor/AttachedSlider.h"
#include "editor/AttachedToggle.h"
#include "editor/BiasControls.h"
#include "editor/DistortionControls.h"
#include "editor/LadderControls.h"
#include "editor/MultiBandControls.h"
#include "widgets/WidgetFixture.h"

using WidgetTestSupport::child;

namespace
{
    using Bounds = juce::Rectangle<int>;

    struct SizeCase
    {
        int width, height;
        Bounds inner;
    };

    // The layout runs inside setSize, so the bounds are current when they are read. A child must
    // exist at childIndex.
    Bounds boundsAt (juce::Component& widget, int width, int height, int childIndex)
    {
        widget.setSize (width, height);
        return widget.getChildComponent (childIndex)->getBounds();
    }

    // A cell of the panel grid, from its exact left edge and width; JUCE's grid gives each control the
    // smallest whole-pixel rectangle around its cell.
    struct Cell
    {
        juce::Component* control;
        double x, width;

        Bounds expected() const
        {
            // For example, x 90 and width 233.33 end at 323.33, so the rectangle runs from 90 to
            // 324 and is 234 wide. The edges are rounded from floats, the type JUCE's grid works
            // in.
            return juce::Rectangle<double> (x, 0.0, width, 155.0).toFloat().getSmallestIntegerContainer();
        }
    };

    void expectCells (juce::Component& panel, std::initializer_list<Cell> cells)
    {
        // The cells passed by each caller end at this width of 810, so their numbers hold for this
        // size alone.
        panel.setSize (810, 155);

        for (const auto& cell : cells)
            EXPECT_EQ (cell.control->getBounds(), cell.expected()) << "cell at x " << cell.x;
    }

    // The multi-band panel's three sliders share what is left of 810 after the 80-wide toggle and
    // three gaps of 10, which is 700.
    constexpr double oneThird = 1.0 / 3.0;
}

using WidgetLayout = WidgetFixture;

TEST_F (WidgetLayout, KnobFillsItsWidgetLessFortyPixelsAtTopAndBottom)
{
    AttachedSlider knob (editor, *parameters.main.inputGainUi);

    // The knob's height is the widget's less 80, so 133 gives 53. From 80 downwards it stays at 0
    // instead of turning negative, while y remains 40 even in a widget only 30 high.
    const SizeCase cases[] = {
        { 82, 160, { 0, 40, 82, 80 } },
        { 68, 133, { 0, 40, 68, 53 } },
        { 82, 81, { 0, 40, 82, 1 } },
        { 82, 80, { 0, 40, 82, 0 } },
        { 82, 30, { 0, 40, 82, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (boundsAt (knob, c.width, c.height, 0), c.inner) << c.width << " by " << c.height;
}

TEST_F (WidgetLayout, KnobNameSitsDirectlyAboveTheKnobAtItsWidth)
{
    AttachedSlider knob (editor, *parameters.main.inputGainUi);
    knob.setSize (82, 160);

    auto& slider = child<juce::Slider> (knob, 0);
    auto& name = child<juce::Label> (knob, 1);

    // JUCE keeps a label attached above its owner flush with the owner's top edge and equally
    // wide, so the name uses the strip left free over the knob.
    EXPECT_EQ (name.getBottom(), slider.getY());
    EXPECT_EQ (name.getX(), slider.getX());
    EXPECT_EQ (name.getWidth(), slider.getWidth());
    EXPECT_GT (name.getHeight(), 0);
    EXPECT_EQ (name.getText(), "Input");
    EXPECT_EQ (name.getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (name.getAttachedComponent(), &slider);
    EXPECT_FALSE (name.isAttachedOnLeft());
}

TEST_F (WidgetLayout, KnobIsARotaryDragWithItsValueBoxBelow)
{
    AttachedSlider knob (editor, *parameters.main.mix);
    auto& slider = child<juce::Slider> (knob, 0);

    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_EQ (slider.getTextBoxWidth(), 75);
    EXPECT_EQ (slider.getTextBoxHeight(), 25);
    EXPECT_FALSE (slider.isTextBoxEditable());

    // JUCE measures these angles clockwise from the top: 1.2 pi is 216 degrees and 2.8 pi is 504,
    // a sweep of 288 degrees. stopAtEnd keeps a drag from wrapping past either end.
    const auto defaults = juce::Slider::RotaryParameters { juce::MathConstants<float>::pi * 1.2f,
                                                           juce::MathConstants<float>::pi * 2.8f, true };
    EXPECT_FLOAT_EQ (slider.getRotaryParameters().startAngleRadians, defaults.startAngleRadians);
    EXPECT_FLOAT_EQ (slider.getRotaryParameters().endAngleRadians, defaults.endAngleRadians);
    EXPECT_TRUE (slider.getRotaryParameters().stopAtEnd);
}

TEST_F (WidgetLayout, ComboIsAtMostOneHundredFiftyWideAndCentred)
{
    AttachedCombo combo (editor, *parameters.ladder.ladderMode);

    // Width is capped at 150 and halves round down: a width of 153 leaves 3 pixels, so x is 1, and
    // a height of 155 leaves 131 around the 24-high box, so y is 65.
    const SizeCase cases[] = {
        { 120, 155, { 0, 65, 120, 24 } },
        { 300, 155, { 75, 65, 150, 24 } },
        { 151, 155, { 0, 65, 150, 24 } },
        { 153, 155, { 1, 65, 150, 24 } },
        { 120, 25, { 0, 0, 120, 24 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (boundsAt (combo, c.width, c.height, 0), c.inner) << c.width << " by " << c.height;
}

TEST_F (WidgetLayout, ComboNameSitsDirectlyAboveTheCombo)
{
    AttachedCombo combo (editor, *parameters.distortion.distortionType);
    combo.setSize (120, 155);

    auto& box = child<juce::ComboBox> (combo, 0);
    auto& name = child<juce::Label> (combo, 1);

    EXPECT_EQ (name.getBottom(), box.getY());
    EXPECT_EQ (name.getX(), box.getX());
    EXPECT_EQ (name.getWidth(), box.getWidth());
    EXPECT_EQ (name.getText(), "Waveshaper");
    EXPECT_EQ (name.getJustificationType(), juce::Justification (juce::Justification::centred));
}

TEST_F (WidgetLayout, ToggleAndFootswitchFillTheirWidget)
{
    AttachedToggle toggle (editor, *parameters.bias.biasEnabled);
    AttachedFilmstripToggle footswitch (editor, *parameters.main.pluginEnabled, [] (bool) {});

    // The casts give the braced list one element type. Ending on an empty size checks that the
    // child shrinks with its widget after having had larger bounds.
    for (auto* widget : { static_cast<juce::Component*> (&toggle), static_cast<juce::Component*> (&footswitch) })
        for (auto size : { juce::Point<int> { 80, 155 }, juce::Point<int> { 110, 108 }, juce::Point<int> { 0, 0 } })
            EXPECT_EQ (boundsAt (*widget, size.x, size.y, 0), Bounds (0, 0, size.x, size.y));

    EXPECT_EQ (child<juce::ToggleButton> (toggle, 0).getButtonText(), "Bias");
}

TEST_F (WidgetLayout, BiasPanelCells)
{
    BiasControls panel (editor, parameters.bias);
    // The toggle's 80 and a gap of 10 leave 720 for the slider.
    expectCells (panel, { { &panel.enabledToggle, 0, 80 }, { &panel.biasSlider, 90, 720 } });
}

TEST_F (WidgetLayout, DistortionPanelPlacesItsSlidersInLayoutOrderNotDeclarationOrder)
{
    DistortionControls panel (editor, parameters.distortion);
    // The toggle, two combos of 120 and seven gaps of 10 leave 420, which the five sliders share
    // at 84 each.
    expectCells (panel, { { &panel.enabledToggle, 0, 80 },
                          { &panel.typeCombo, 90, 120 },
                          { &panel.inGainSlider, 220, 84 },
                          { &panel.highpassSlider, 314, 84 },
                          { &panel.lowpassSlider, 408, 84 },
                          { &panel.compGainSlider, 502, 84 },
                          { &panel.mixSlider, 596, 84 },
                          { &panel.oversamplerCombo, 690, 120 } });
}

TEST_F (WidgetLayout, MultiBandPanelPlacesTheFrequencyFirst)
{
    MultiBandControls panel (editor, parameters.multiBand);
    expectCells (panel, { { &panel.enabledToggle, 0, 80 },
                          { &panel.freqSlider, 90, 700 * oneThird },
                          { &panel.lowVolumeSlider, 90 + 700 * oneThird + 10, 700 * oneThird },
                          { &panel.highVolumeSlider, 90 + 2 * (700 * oneThird + 10), 700 * oneThird } });

    // Literal numbers check the fractional case independently of Cell::expected: the first slider
    // is widened to 234, yet the last still ends at the panel's edge.
    EXPECT_EQ (panel.freqSlider.getBounds(), Bounds (90, 0, 234, 155));
    EXPECT_EQ (panel.highVolumeSlider.getRight(), 810);
}

TEST_F (WidgetLayout, LadderPanelCells)
{
    LadderControls panel (editor, parameters.ladder);
    // With 570 left after the toggle, the combo and four gaps, the three sliders get 190 each.
    expectCells (panel, { { &panel.enabledToggle, 0, 80 },
                          { &panel.modeCombo, 90, 120 },
                          { &panel.cutoffSlider, 220, 190 },
                          { &panel.resonanceSlider, 420, 190 },
                          { &panel.driveSlider, 620, 190 } });
}

TEST_F (WidgetLayout, PanelsAddTheirChildrenInTheirOwnOrder)
{
    BiasControls bias (editor, parameters.bias);
    DistortionControls distortion (editor, parameters.distortion);
    MultiBandControls multiBand (editor, parameters.multiBand);
    LadderControls ladder (editor, parameters.ladder);

    using Children = std::vector<juce::Component*>;
    // Copies the child pointers into a vector, so that one comparison checks both count and order.
    auto childrenOf = [] (juce::Component& panel) { return Children (panel.getChildren().begin(), panel.getChildren().end()); };

    EXPECT_EQ (childrenOf (bias), (Children { &bias.enabledToggle, &bias.biasSlider }));
    // This order differs from the placement: the low-pass slider is added third but sits fifth
    // from the left. JUCE uses it for child indexes and stacking.
    EXPECT_EQ (childrenOf (distortion), (Children { &distortion.enabledToggle, &distortion.typeCombo,
                                                    &distortion.lowpassSlider, &distortion.highpassSlider,
                                                    &distortion.mixSlider, &distortion.inGainSlider,
                                                    &distortion.compGainSlider, &distortion.oversamplerCombo }));
    EXPECT_EQ (childrenOf (multiBand), (Children { &multiBand.enabledToggle, &multiBand.lowVolumeSlider,
                                                   &multiBand.highVolumeSlider, &multiBand.freqSlider }));
    EXPECT_EQ (childrenOf (ladder), (Children { &ladder.enabledToggle, &ladder.modeCombo, &ladder.cutoffSlider,
                                                &ladder.resonanceSlider, &ladder.driveSlider }));

    for (auto* panel : { static_cast<juce::Component*> (&bias), static_cast<juce::Component*> (&distortion),
                         static_cast<juce::Component*> (&multiBand), static_cast<juce::Component*> (&ladder) })
    {
        // A panel starts hidden while its controls are already visible, so showing the panel
        // itself is enough to bring them up.
        EXPECT_FALSE (panel->isVisible());
        EXPECT_EQ (panel->getName(), "");

        for (auto* control : panel->getChildren())
            EXPECT_TRUE (control->isVisible());
    }
}

TEST_F (WidgetLayout, PanelWidgetsAreBoundToTheirSectionsParameters)
{
    DistortionControls distortion (editor, parameters.distortion);
    LadderControls ladder (editor, parameters.ladder);

    // The label text stands for the bound parameter, so a slider tied to the wrong one would show
    // another name. The toggle's name is its button text and is read from child 0 instead.
    auto nameOf = [] (juce::Component& widget) { return WidgetTestSupport::child<juce::Label> (widget, 1).getText(); };

    EXPECT_EQ (nameOf (distortion.lowpassSlider), "Post Low-pass");
    EXPECT_EQ (nameOf (distortion.highpassSlider), "Pre High-pass");
    EXPECT_EQ (nameOf (distortion.mixSlider), "Mix");
    EXPECT_EQ (nameOf (distortion.inGainSlider), "Gain");
    EXPECT_EQ (nameOf (distortion.compGainSlider), "Compensate");
    EXPECT_EQ (nameOf (distortion.typeCombo), "Waveshaper");
    EXPECT_EQ (nameOf (distortion.oversamplerCombo), "Oversampling");
    EXPECT_EQ (child<juce::ToggleButton> (distortion.enabledToggle, 0).getButtonText(), "Distortion");
    EXPECT_EQ (nameOf (ladder.modeCombo), "Mode");
    EXPECT_EQ (nameOf (ladder.cutoffSlider), "Frequency");
    EXPECT_EQ (nameOf (ladder.resonanceSlider), "Resonance");
    EXPECT_EQ (nameOf (ladder.driveSlider), "Drive");
    EXPECT_EQ (child<juce::ComboBox> (ladder.modeCombo, 0).getText(), "LP24");
}
