/*
 * Checks the counter against known numbers of heap and lock calls: C++ new and delete, the C
 * functions, JUCE's heap block and critical section, and calls made by a second thread. Most tests
 * pass a small lambda to countsOf, which opens a Scope, runs the lambda and reads the totals. The
 * thread test opens its own Scope, because its counted window has to span a handshake between two
 * threads. The expected counts are exact, so mutexes and threads are set up before counting
 * starts.
 */
#include "realtime/HeapAndLockCounter.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace
{
    // Keeps the optimiser from removing an allocation whose memory is never used.
    void keep (void* pointer)
    {
        // The empty assembly takes the pointer as input and claims to touch memory, so the
        // compiler has to treat the block as used.
        asm volatile ("" : : "g" (pointer) : "memory");
    }

    template <typename Work>
    HeapAndLockCounter::Counts countsOf (Work&& work)
    {
        HeapAndLockCounter::Scope scope;
        work();
        // The locals of the work are already destroyed here, so their releases are part of the
        // result.
        return scope.counts();
    }
}

// The safety tests are only as good as the counter: it must see every kind of call they rule out.
TEST (HeapAndLockCounter, SeesOperatorNewAndDelete)
{
    const auto counts = countsOf ([]
    {
        auto value = std::make_unique<int> (1);
        keep (value.get());
        value.reset();
        auto array = std::make_unique<float[]> (64);
        keep (array.get());
        array.reset();
    });

    EXPECT_EQ (counts.allocations, 2);
    EXPECT_EQ (counts.releases, 2);
}

TEST (HeapAndLockCounter, SeesTheCAllocationFunctions)
{
    const auto counts = countsOf ([]
    {
        auto* memory = std::malloc (16);
        keep (memory);
        memory = std::realloc (memory, 4096);
        keep (memory);
        std::free (memory);
        auto* cleared = std::calloc (4, 4);
        keep (cleared);
        std::free (cleared);
    });

    // malloc, realloc and calloc count as one allocation each; the realloc adds no release, so the
    // two calls to free are the only ones.
    EXPECT_EQ (counts.allocations, 3);
    EXPECT_EQ (counts.releases, 2);
}

TEST (HeapAndLockCounter, SeesJuceHeapBlocksAndLocks)
{
    juce::CriticalSection section;
    std::mutex mutex;

    const auto counts = countsOf ([&]
    {
        juce::HeapBlock<float> block (256);
        keep (block.get());
        const juce::ScopedLock juceLock (section);
        const std::lock_guard<std::mutex> standardLock (mutex);
    });

    EXPECT_EQ (counts.allocations, 1);
    EXPECT_EQ (counts.releases, 1);
    // One lock from each guard; unlocking is not counted.
    EXPECT_EQ (counts.locks, 2);
}

TEST (HeapAndLockCounter, IgnoresOtherThreads)
{
    std::atomic<bool> go { false }, done { false };
    std::mutex mutex;

    // The thread is started before the Scope opens, since starting it can itself allocate on this
    // thread. It then waits for go, so that its calls fall inside the counted window.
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
    const auto counts = countsOf ([] { jassertfalse; });

    EXPECT_EQ (counts.assertionReports, 1);
    EXPECT_EQ (counts.allocations, 0);
    EXPECT_EQ (counts.locks, 0);
}
#endif
