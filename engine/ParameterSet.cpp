/*
 * Builds the parameter tree by adding five groups to the layout and handing each to its section,
 * which creates its parameters there.
 */
#include "engine/ParameterSet.h"

namespace
{
    // The group joins the layout empty; its section fills it afterwards.
    juce::AudioProcessorParameterGroup& addGroup (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                                                  const juce::String& id, const juce::String& name)
    {
        auto group = std::make_unique<juce::AudioProcessorParameterGroup> (id, name, "|");
        // Taken before the move, as the unique_ptr is empty afterwards. The group itself does not
        // move, so the section can fill it through this reference.
        auto& reference = *group;
        layout.add (std::move (group));
        return reference;
    }
}

ParameterSet::ParameterSet (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
    : main (addGroup (layout, "main", "Main")),
      bias (addGroup (layout, "bias", "Bias")),
      distortion (addGroup (layout, "distortion", "Distortion")),
      multiBand (addGroup (layout, "multiband", "Multi Band")),
      ladder (addGroup (layout, "ladder", "Ladder"))
{
}
