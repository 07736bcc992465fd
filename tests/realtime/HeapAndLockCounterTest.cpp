#include "realtime/HeapAndLockCounter.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

// The safety tests are only as good as the counter: it must see every kind of call they rule out.
TEST (HeapAndLockCounter, SeesOperatorNewAndDelete)
{
    HeapAndLockCounter::Scope scope;
    auto value = std::make_unique<int> (1);
    value.reset();
    auto array = std::make_unique<float[]> (64);
    array.reset();

    EXPECT_EQ (scope.counts().allocations, 2);
    EXPECT_EQ (scope.counts().releases, 2);
}

TEST (HeapAndLockCounter, SeesTheCAllocationFunctions)
{
    HeapAndLockCounter::Scope scope;
    auto* memory = std::malloc (16);
    memory = std::realloc (memory, 4096);
    std::free (memory);
    std::free (std::calloc (4, 4));

    EXPECT_EQ (scope.counts().allocations, 3);
    EXPECT_EQ (scope.counts().releases, 2);
}

TEST (HeapAndLockCounter, SeesJuceHeapBlocksAndLocks)
{
    juce::CriticalSection section;
    std::mutex mutex;
    HeapAndLockCounter::Scope scope;

    {
        juce::HeapBlock<float> block (256);
        const juce::ScopedLock juceLock (section);
        const std::lock_guard<std::mutex> standardLock (mutex);
    }

    EXPECT_EQ (scope.counts().allocations, 1);
    EXPECT_EQ (scope.counts().releases, 1);
    EXPECT_EQ (scope.counts().locks, 2);
}

TEST (HeapAndLockCounter, IgnoresOtherThreads)
{
    std::atomic<bool> go { false }, done { false };
    std::mutex mutex;

    std::thread other ([&]
    {
        while (! go)
            std::this_thread::yield();

        auto value = std::make_unique<double> (1.0);
        const std::lock_guard<std::mutex> lock (mutex);
        done = true;
    });

    HeapAndLockCounter::Counts counts;

    {
        HeapAndLockCounter::Scope scope;
        go = true;

        while (! done)
            std::this_thread::yield();

        counts = scope.counts();
    }

    other.join();

    EXPECT_EQ (counts.allocations, 0);
    EXPECT_EQ (counts.releases, 0);
    EXPECT_EQ (counts.locks, 0);
}

#if JUCE_DEBUG
// Debug builds report a failed JUCE assertion with a formatted message; that is not the audio code allocating.
TEST (HeapAndLockCounter, KeepsJuceAssertionReportsApart)
{
    HeapAndLockCounter::Scope scope;
    jassertfalse;

    EXPECT_EQ (scope.counts().assertionReports, 1);
    EXPECT_EQ (scope.counts().allocations, 0);
    EXPECT_EQ (scope.counts().locks, 0);
}
#endif
