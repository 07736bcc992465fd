#include "engine/TheQuorvelAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TheQuorvelAudioProcessor();
}
