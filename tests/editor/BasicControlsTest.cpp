/*
 * Checks the footswitch and the three knobs of the editor's basic controls: where they sit at
 * given sizes, their child order, captions, look and drawing areas. Each test opens the editor
 * through the fixture and reaches the controls through its inspector. Two helpers find the slider
 * and the label inside a knob widget by type.
 */
#include "EditorFixture.h"

namespace
{
    // Returns the first child that is a slider, still owned by the widget. Without one it throws,
    // which googletest reports as a failure of the running test.
    juce::Slider& knobOf (AttachedSlider& widget)
    {
        for (auto* child : widget.getChildren())
            if (auto* slider = dynamic_cast<juce::Slider*> (child))
                return *slider;

        throw std::runtime_error ("knob widget without a slider");
    }

    juce::Label& captionOf (AttachedSlider& widget)
    {
        for (auto* child : widget.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return *label;

        throw std::runtime_error ("knob widget without a caption");
    }

    struct SizeCase
    {
        int width, height;
        juce::Rectangle<int> footswitch, mix, input, output;
    };
}

TEST_F (EditorFixture, BasicControlsFollowTheirLayoutAtEachSize)
{
    auto& controls = Inspect::basicControls (openEditor());
    // One more pixel of width moves only the output knob, which keeps to the right edge: 851 - 82
    // = 769. Taking 100 off the height lifts the footswitch and the mix knob by 100 but the side
    // knobs by only 30.
    const SizeCase cases[] = {
        { 850, 600, { 380, 462, 110, 108 }, { 387, 292, 68, 133 }, { 0, 190, 82, 160 }, { 768, 190, 82, 160 } },
        { 851, 600, { 380, 462, 110, 108 }, { 387, 292, 68, 133 }, { 0, 190, 82, 160 }, { 769, 190, 82, 160 } },
        { 850, 500, { 380, 362, 110, 108 }, { 387, 192, 68, 133 }, { 0, 160, 82, 160 }, { 768, 160, 82, 160 } },
    };

    for (const auto& c : cases)
    {
        controls.setSize (c.width, c.height);
        EXPECT_EQ (controls.footswitch.getBounds(), c.footswitch) << c.width << "x" << c.height;
        EXPECT_EQ (controls.mixSlider.getBounds(), c.mix) << c.width << "x" << c.height;
        EXPECT_EQ (controls.inputSlider.getBounds(), c.input) << c.width << "x" << c.height;
        EXPECT_EQ (controls.outputSlider.getBounds(), c.output) << c.width << "x" << c.height;
    }
}

TEST_F (EditorFixture, BasicControlsAddTheFootswitchThenTheThreeKnobs)
{
    auto& controls = Inspect::basicControls (openEditor());
    // Asserted first, so the indices below are known to exist. Child order is also stacking order:
    // later children are drawn in front.
    ASSERT_EQ (controls.getNumChildComponents(), 4);
    EXPECT_EQ (controls.getChildComponent (0), &controls.footswitch);
    EXPECT_EQ (controls.getChildComponent (1), &controls.inputSlider);
    EXPECT_EQ (controls.getChildComponent (2), &controls.outputSlider);
    EXPECT_EQ (controls.getChildComponent (3), &controls.mixSlider);
}

TEST_F (EditorFixture, KnobsAreCaptionedWithTheirParameterNames)
{
    auto& controls = Inspect::basicControls (openEditor());
    EXPECT_EQ (captionOf (controls.inputSlider).getText(), "Input");
    EXPECT_EQ (captionOf (controls.outputSlider).getText(), "Output");
    EXPECT_EQ (captionOf (controls.mixSlider).getText(), "Mix");
}

TEST_F (EditorFixture, KnobsUseTheMakersLookAndTheFootswitchKeepsTheWindows)
{
    auto& controls = Inspect::basicControls (openEditor());

    for (auto* knob : { &controls.inputSlider, &controls.outputSlider, &controls.mixSlider })
    {
        // Addresses are compared, so a different object of the same class would fail. The slider
        // and label are checked as well as the widget around them.
        EXPECT_EQ (&knob->getLookAndFeel(), &controls.sliderLookAndFeel);
        EXPECT_EQ (&knobOf (*knob).getLookAndFeel(), &controls.sliderLookAndFeel);
        EXPECT_EQ (&captionOf (*knob).getLookAndFeel(), &controls.sliderLookAndFeel);
    }

    EXPECT_NE (&controls.footswitch.getLookAndFeel(), &controls.sliderLookAndFeel);
    EXPECT_EQ (controls.sliderLookAndFeel.findColour (juce::Slider::textBoxOutlineColourId), juce::Colours::transparentBlack);
}

TEST_F (EditorFixture, KnobDrawingAreasGiveTheirRadii)
{
    auto& controls = Inspect::basicControls (openEditor());
    struct Case { AttachedSlider& widget; juce::Rectangle<int> area; };

    for (const auto& c : { Case { controls.inputSlider, { 0, 0, 82, 55 } }, Case { controls.outputSlider, { 0, 0, 82, 55 } },
                           Case { controls.mixSlider, { 0, 0, 68, 28 } } })
    {
        auto& knob = knobOf (c.widget);
        // This area sets the knob's radius: by the rule in Gui::LookAndFeel, 82 x 55 gives 27 - 4
        // = 23 and 68 x 28 gives 14 - 4 = 10.
        EXPECT_EQ (knob.getLookAndFeel().getSliderLayout (knob).sliderBounds, c.area) << captionOf (c.widget).getText();
        // From 1.2 pi to 2.8 pi is a sweep of 288 degrees whose middle, 2 pi, points straight up.
        EXPECT_EQ (knob.getRotaryParameters().startAngleRadians, 1.2f * juce::MathConstants<float>::pi);
        EXPECT_EQ (knob.getRotaryParameters().endAngleRadians, 2.8f * juce::MathConstants<float>::pi);
    }
}
