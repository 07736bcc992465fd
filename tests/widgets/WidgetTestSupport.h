#pragma once

#include "engine/TheQuorvelProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace WidgetTestSupport
{
    // A processor whose layout starts with a choice parameter "Letters" of A, B and C (at B), ahead of the
    // plug-in's own 25 parameters.
    juce::AudioProcessorValueTreeState::ParameterLayout layoutWithLetters();
    juce::RangedAudioParameter& letters (juce::AudioProcessor& processor);

    // An editor that owns nothing, for widgets to ask for the host's context.
    struct TestEditor : public juce::AudioProcessorEditor
    {
        explicit TestEditor (juce::AudioProcessor& processorToEdit);
    };

    // A host context that records each parameter asked about and offers a one-item menu, or none.
    struct RecordingHostContext : public juce::AudioProcessorEditorHostContext
    {
        std::unique_ptr<juce::HostProvidedContextMenu>
            getContextMenuForParameter (const juce::AudioProcessorParameter* parameter) const override;

        bool offersMenus = true;
        mutable std::vector<const juce::AudioProcessorParameter*> askedFor;
    };

    // Counts the gestures and value changes a parameter reports to the host.
    struct GestureRecorder : public juce::AudioProcessorParameter::Listener
    {
        explicit GestureRecorder (juce::AudioProcessorParameter& parameterToWatch);
        ~GestureRecorder() override;

        void parameterValueChanged (int, float newValue) override;
        void parameterGestureChanged (int, bool gestureIsStarting) override;

        juce::AudioProcessorParameter& parameter;
        int begins = 0;
        int ends = 0;
        int openGestures = 0;
        int changesOutsideGestures = 0;
        std::vector<float> values;
    };

    // The popup menus JUCE is showing on the desktop, topmost last.
    std::vector<juce::Component*> activeMenuWindows();

    // Closes every popup menu and lets JUCE delete their windows.
    bool dismissMenus();

    // A widget's own child of the expected type; a missing one fails the test that asks for it.
    template <typename ChildType>
    ChildType& child (juce::Component& parent, int index)
    {
        if (auto* found = dynamic_cast<ChildType*> (parent.getChildComponent (index)))
            return *found;

        throw std::runtime_error ("no child of the expected type at that index");
    }

    // The value box of a slider: the label JUCE adds to it.
    juce::Label& valueBoxOf (juce::Slider& slider);
}

namespace juce
{
    // Readable rectangles in test failures.
    inline void PrintTo (const Rectangle<int>& rectangle, std::ostream* stream)
    {
        *stream << "(" << rectangle.toString() << ")";
    }
}
