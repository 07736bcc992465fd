#pragma once

#include "TheQuorvelEditorInspector.h"
#include "engine/TheQuorvelAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// A plug-in processor and the window it opens, closed as JUCE's VST3 client closes it.
struct EditorFixture : public ::testing::Test
{
    using Inspect = TheQuorvelEditorInspector;

    ~EditorFixture() override;

    TheQuorvelEditor& openEditor();
    void closeEditor();

    // Sets the footswitch's parameter from another thread, as a host's automation does, and lets the
    // message thread deliver it.
    void automatePluginEnabled (bool on);

    TheQuorvelAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

// Swaps an embedded picture for bytes that no image format can decode, for as long as it lives.
class UndecodablePicture
{
public:
    UndecodablePicture (const char*& resource, int size);
    ~UndecodablePicture();

private:
    const char*& resource;
    const char* original;
    juce::HeapBlock<char> garbage;
};

namespace juce
{
    inline void PrintTo (const Rectangle<int>& rectangle, std::ostream* stream)
    {
        *stream << "(" << rectangle.toString() << ")";
    }
}
