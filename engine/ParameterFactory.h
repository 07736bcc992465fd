/*
 * Lets a section build its parameters in a member initialiser list, with one call per pointer. The
 * three typed helpers turn plain arguments into JUCE's constructor arguments and pass them to
 * addTo, which handles the ownership.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Creates a parameter of each kind, moves it into its group and returns the raw pointer the group now owns.
namespace ParameterFactory
{
    template <typename ParameterType, typename... Args>
    ParameterType* addTo (juce::AudioProcessorParameterGroup& group, Args&&... args)
    {
        auto parameter = std::make_unique<ParameterType> (std::forward<Args> (args)...);
        // Taken before the move, which leaves the unique_ptr empty. The pointer stays valid while
        // the group keeps the parameter.
        auto* raw = parameter.get();
        group.addChild (std::move (parameter));
        return raw;
    }

    inline juce::AudioParameterBool* addSwitch (juce::AudioProcessorParameterGroup& group,
                                                const juce::String& id, const juce::String& name, bool defaultValue)
    {
        // The 1 is JUCE's version hint for the parameter, used in ordering Audio Unit parameters.
        return addTo<juce::AudioParameterBool> (group, juce::ParameterID { id, 1 }, name, defaultValue);
    }

    inline juce::AudioParameterChoice* addChoice (juce::AudioProcessorParameterGroup& group,
                                                  const juce::String& id, const juce::String& name,
                                                  const juce::StringArray& choices, int defaultIndex)
    {
        return addTo<juce::AudioParameterChoice> (group, juce::ParameterID { id, 1 }, name, choices, defaultIndex);
    }

    // The default is given in the range's own units, not as 0 to 1. A skew of 1 is linear; below 1
    // the lower values get more of the travel.
    inline juce::AudioParameterFloat* addContinuous (juce::AudioProcessorParameterGroup& group,
                                                     const juce::String& id, const juce::String& name,
                                                     float start, float end, float skew, float defaultValue,
                                                     const juce::AudioProcessorValueTreeStateParameterAttributes& attributes = {})
    {
        // The value tree's Parameter derives from AudioParameterFloat, so the pointer converts on
        // return. An interval of 0 means the range has no steps.
        return addTo<juce::AudioProcessorValueTreeState::Parameter> (group, juce::ParameterID { id, 1 }, name,
                                                                     juce::NormalisableRange<float> (start, end, 0.0f, skew),
                                                                     defaultValue, attributes);
    }
}
