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
