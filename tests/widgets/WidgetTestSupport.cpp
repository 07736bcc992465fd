/*
 * Supplies what the widget tests share: a parameter layout with a known choice parameter, a host
 * context that logs requests, a gesture counter and helpers that find JUCE's inner components. The
 * recorder and the host context are passive: they are called back while a test acts, and the test
 * reads their public fields afterwards.
 */
#include "widgets/WidgetTestSupport.h"

#include "support/ProcessorHarness.h"

namespace WidgetTestSupport
{
    namespace
    {
        struct OneItemMenu : public juce::HostProvidedContextMenu
        {
            juce::PopupMenu getEquivalentPopupMenu() const override
            {
                juce::PopupMenu menu;
                menu.addItem ("Show automation lane", [] {});
                return menu;
            }

            void showNativeMenu (juce::Point<int>) const override {}
        };
    }

    juce::AudioProcessorValueTreeState::ParameterLayout layoutWithLetters()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "letters", 1 }, "Letters",
                                                                  juce::StringArray { "A", "B", "C" }, 1));
        return layout;
    }

    juce::RangedAudioParameter& letters (juce::AudioProcessor& processor)
    {
        // The choice is at index 0 only in a processor built with layoutWithLetters, which puts it
        // first.
        return *dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[0]);
    }

    TestEditor::TestEditor (juce::AudioProcessor& processorToEdit)
        : juce::AudioProcessorEditor (processorToEdit)
    {
    }

    std::unique_ptr<juce::HostProvidedContextMenu>
        RecordingHostContext::getContextMenuForParameter (const juce::AudioProcessorParameter* parameter) const
    {
        // Logged before the check below, so a request counts even when no menu is offered; the
        // empty pointer then tells the caller there is none.
        askedFor.push_back (parameter);

        if (! offersMenus)
            return {};

        return std::make_unique<OneItemMenu>();
    }

    GestureRecorder::GestureRecorder (juce::AudioProcessorParameter& parameterToWatch)
        : parameter (parameterToWatch)
    {
        // The parameter keeps a pointer to this listener until the destructor removes it, so the
        // parameter must outlive the recorder.
        parameter.addListener (this);
    }

    GestureRecorder::~GestureRecorder()
    {
        parameter.removeListener (this);
    }

    void GestureRecorder::parameterValueChanged (int, float newValue)
    {
        values.push_back (newValue);

        // Gestures can nest, so a depth is kept rather than a flag. An end without a begin takes
        // it below zero, which still counts as outside.
        if (openGestures <= 0)
            ++changesOutsideGestures;
    }

    void GestureRecorder::parameterGestureChanged (int, bool gestureIsStarting)
    {
        if (gestureIsStarting)
        {
            ++begins;
            ++openGestures;
        }
        else
        {
            ++ends;
            --openGestures;
        }
    }

    std::vector<juce::Component*> activeMenuWindows()
    {
        std::vector<juce::Component*> windows;
        auto& desktop = juce::Desktop::getInstance();

        // JUCE names its popup windows "menu", and the desktop lists its components from back to
        // front, which gives the result its order.
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* component = desktop.getComponent (i); component->getName() == "menu" && component->isVisible())
                windows.push_back (component);

        return windows;
    }

    bool dismissMenus()
    {
        // Dismissing only asks the menus to close; their windows go when the message loop runs, so
        // the flush must follow.
        const auto anyDismissed = juce::PopupMenu::dismissAllActiveMenus();
        ProcessorHarness::flushMessages (50);
        return anyDismissed;
    }

    juce::Label& valueBoxOf (juce::Slider& slider)
    {
        for (auto* component : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (component))
                return *label;

        throw std::runtime_error ("the slider has no value box");
    }
}
