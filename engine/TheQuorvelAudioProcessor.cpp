/*
 * Joins the engine to its editor window and creates the processor that JUCE's plug-in wrapper asks
 * for.
 */
#include "engine/TheQuorvelAudioProcessor.h"

#include "editor/TheQuorvelEditor.h"

juce::AudioProcessorEditor* TheQuorvelAudioProcessor::createEditor()
{
    return new TheQuorvelEditor (*this);
}

bool TheQuorvelAudioProcessor::hasEditor() const
{
    return true;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TheQuorvelAudioProcessor();
}
