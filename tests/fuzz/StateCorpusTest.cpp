#include "StateRoundTrip.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

// Every seed of the fuzzer and every block it once found a fault with keeps its promises in every build.
TEST (SavedStateCorpus, EveryBlockKeepsTheSavedStatePromises)
{
    const juce::File corpus (QUORVEL_STATE_CORPUS_DIR);
    const auto files = corpus.findChildFiles (juce::File::findFiles, false);
    ASSERT_FALSE (files.isEmpty()) << corpus.getFullPathName();

    for (const auto& file : files)
    {
        juce::MemoryBlock block;
        ASSERT_TRUE (file.loadFileAsData (block)) << file.getFileName();
        EXPECT_EQ (findStateRoundTripFault (static_cast<const std::uint8_t*> (block.getData()), block.getSize()), "")
            << file.getFileName();
    }
}

namespace
{
    juce::MemoryBlock blockOf (const juce::String& xml)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        out.writeInt (0x21324356);
        out.writeInt ((int) xml.getNumBytesAsUTF8());
        out << xml;
        out.writeByte (0);
        return block;
    }
}

// JUCE's reader recurses once per level and expands the entities of a document type: a project file nested
// a hundred thousand levels deep, or one that declares entities, is refused before it is read.
TEST (SavedStateCorpus, DeeplyNestedAndDocumentTypeTextsAreRefused)
{
    const auto declaration = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ");
    const juce::String texts[] = {
        declaration + "<state>" + juce::String::repeatedString ("<a>", 100000) + juce::String::repeatedString ("</a>", 100000)
            + "<PARAM id=\"mix\" value=\"20.0\"/></state>",
        declaration + "<!DOCTYPE state [<!ENTITY lots \"&#60;PARAM id='mix' value='20.0'/&#62;\">]><state>&lots;</state>",
        declaration + "<state><!-- a comment --><PARAM id=\"mix\" value=\"20.0\"/></state>",
    };

    for (const auto& text : texts)
    {
        const auto block = blockOf (text);
        EXPECT_EQ (findStateRoundTripFault (static_cast<const std::uint8_t*> (block.getData()), block.getSize()), "")
            << text.substring (0, 80);
    }
}
