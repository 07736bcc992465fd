#pragma once

#include "engine/TheQuorvelProcessor.h"

// The class the plug-in instantiates: the engine with its window.
struct TheQuorvelAudioProcessor : public TheQuorvelProcessor
{
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
};
