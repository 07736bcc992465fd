#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// What a saved state must be before it replaces the parameter tree: a block is refused whole, never half taken.
namespace SavedStateCheck
{
    // The block's text is strict UTF-8 and plain, shallow markup that JUCE's XML reader handles safely.
    bool isReadableBlock (const void* data, int sizeInBytes);

    // No deeper than the markup check allows, plain names, each property once per element, finite values only.
    bool isRestorableTree (const juce::ValueTree& tree);

    // JUCE's parameter tree keeps a restored text such as 250 for a percentage, or 0.4 for a switch, in the tree
    // while the parameter takes 100 or off; snapping the values first, and giving a repeated id's child without a
    // value the default that JUCE takes for it, makes the tree, and so the next saved block, hold what the parameters hold.
    void snapToParameterSteps (juce::ValueTree& tree, const juce::Array<juce::AudioProcessorParameter*>& parameters);
}
