/*
 * Counts the heap and lock calls that one thread makes while a Scope is alive. The C allocator,
 * several pthread lock functions and the C++ new and delete operators are replaced by versions
 * that note the call and forward it to the C library. A Scope resets the counters, marks the
 * calling thread as watched and switches counting on until it is destroyed. All of this state is
 * global, so only one Scope may be active at a time. In debug builds JUCE's assertion reports are
 * counted too, while their own heap and lock use is not.
 */
#include "realtime/HeapAndLockCounter.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

#include <dlfcn.h>
#include <pthread.h>
#include <time.h>

// glibc's own allocator entry points: the replacements below count a call and forward it there.
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
}

namespace
{
    std::atomic<bool> watching { false };
    // Not atomic itself: it is written before the release store to watching and read only after an
    // acquire load has seen true.
    pthread_t watchedThread;
    std::atomic<std::int64_t> allocationCount { 0 };
    std::atomic<std::int64_t> releaseCount { 0 };
    std::atomic<std::int64_t> lockCount { 0 };
    std::atomic<std::int64_t> assertionReportCount { 0 };
    // Above 0 while a wrapped JUCE call runs on the watched thread. It is a depth rather than a
    // flag so that one wrapper may run inside the other.
    std::atomic<int> reportDepth { 0 };

    // Ignores reportDepth, so that a wrapper entered within another still recognises the watched
    // thread.
    bool onWatchedThreadInAnyCall()
    {
        return watching.load (std::memory_order_acquire) && pthread_equal (pthread_self(), watchedThread);
    }

    bool onWatchedThread()
    {
        return onWatchedThreadInAnyCall() && reportDepth.load (std::memory_order_relaxed) == 0;
    }

    void noteAllocation()
    {
        if (onWatchedThread())
            allocationCount.fetch_add (1, std::memory_order_relaxed);
    }

    void noteRelease (void* pointer)
    {
        // Releasing a null pointer frees nothing and is not counted.
        if (pointer != nullptr && onWatchedThread())
            releaseCount.fetch_add (1, std::memory_order_relaxed);
    }

    void noteLock()
    {
        if (onWatchedThread())
            lockCount.fetch_add (1, std::memory_order_relaxed);
    }

    // The C library's own function behind an interposed one, looked up on first use (no guarded statics:
    // their guard may itself take a lock).
    template <typename Function>
    Function next (std::atomic<Function>& slot, const char* name)
    {
        // Threads that arrive together may each do the lookup, but they find and store the same
        // address.
        auto function = slot.load (std::memory_order_acquire);

        if (function == nullptr)
        {
            // RTLD_NEXT searches the libraries after this one. A normal lookup could find the
            // replacement itself, which would then call itself without end.
            function = reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
            slot.store (function, std::memory_order_release);
        }

        return function;
    }

    using MutexFunction = int (*) (pthread_mutex_t*);
    using TimedMutexFunction = int (*) (pthread_mutex_t*, const struct timespec*);
    using RwLockFunction = int (*) (pthread_rwlock_t*);

    std::atomic<MutexFunction> realMutexLock { nullptr }, realMutexTryLock { nullptr };
    std::atomic<TimedMutexFunction> realMutexTimedLock { nullptr };
    std::atomic<RwLockFunction> realReadLock { nullptr }, realWriteLock { nullptr };

    void* allocate (std::size_t size)
    {
        noteAllocation();
        // operator new must return a non-null pointer even for size 0, which malloc does not
        // promise. Calling __libc_malloc rather than malloc keeps the allocation from being
        // counted twice.
        return __libc_malloc (size == 0 ? 1 : size);
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        noteAllocation();
        return __libc_memalign ((std::size_t) alignment, size == 0 ? 1 : size);
    }

    void release (void* pointer)
    {
        noteRelease (pointer);
        __libc_free (pointer);
    }
}

namespace HeapAndLockCounter
{
    Counts& Counts::operator+= (const Counts& other)
    {
        allocations += other.allocations;
        releases += other.releases;
        locks += other.locks;
        assertionReports += other.assertionReports;
        return *this;
    }

    Scope::Scope()
    {
        // Everything is reset before watching is switched on at the end, so no call is counted
        // against old values.
        allocationCount = 0;
        releaseCount = 0;
        lockCount = 0;
        assertionReportCount = 0;
        watchedThread = pthread_self();
        watching.store (true, std::memory_order_release);
    }

    Scope::~Scope()
    {
        // The counters keep their values until the next Scope clears them.
        watching.store (false, std::memory_order_release);
    }

    Counts Scope::counts() const
    {
        // Can be read while counting goes on. On the watched thread the four values belong
        // together, since no other thread adds to them.
        return { allocationCount.load(), releaseCount.load(), lockCount.load(), assertionReportCount.load() };
    }
}

// C linkage gives these the exact symbol names of the C library, so that calls are bound to them
// instead.
extern "C"
{
    void* malloc (size_t size)                 { noteAllocation(); return __libc_malloc (size); }
    void* calloc (size_t count, size_t size)   { noteAllocation(); return __libc_calloc (count, size); }
    // Counts as one allocation whatever happens to the old block; no release is noted, even if the
    // data moves.
    void* realloc (void* pointer, size_t size) { noteAllocation(); return __libc_realloc (pointer, size); }
    void free (void* pointer)                  { noteRelease (pointer); __libc_free (pointer); }
    void* memalign (size_t alignment, size_t size) { noteAllocation(); return __libc_memalign (alignment, size); }
    void* aligned_alloc (size_t alignment, size_t size) { noteAllocation(); return __libc_memalign (alignment, size); }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        noteAllocation();
        *result = __libc_memalign (alignment, size);
        // Reports failure through its return value, unlike the other allocation functions, which
        // return null.
        return *result != nullptr ? 0 : ENOMEM;
    }

    int pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        // The same pattern serves all the lock functions: find the real one, count, forward. The
        // attempt is what counts, so a trylock that finds the mutex busy is included. Unlocking is
        // not counted.
        const auto real = next (realMutexLock, "pthread_mutex_lock");
        noteLock();
        return real (mutex);
    }

    int pthread_mutex_trylock (pthread_mutex_t* mutex)
    {
        const auto real = next (realMutexTryLock, "pthread_mutex_trylock");
        noteLock();
        return real (mutex);
    }

    int pthread_mutex_timedlock (pthread_mutex_t* mutex, const struct timespec* timeout)
    {
        const auto real = next (realMutexTimedLock, "pthread_mutex_timedlock");
        noteLock();
        return real (mutex, timeout);
    }

    // Read and write locks go into the same counter as mutexes.
    int pthread_rwlock_rdlock (pthread_rwlock_t* lock)
    {
        const auto real = next (realReadLock, "pthread_rwlock_rdlock");
        noteLock();
        return real (lock);
    }

    int pthread_rwlock_wrlock (pthread_rwlock_t* lock)
    {
        const auto real = next (realWriteLock, "pthread_rwlock_wrlock");
        noteLock();
        return real (lock);
    }
}

#if JUCE_DEBUG
// Reached through the linker's --wrap, which turns every call to JUCE's assertion report into a call here.
extern "C"
{
    // The linker binds a __real_ name to the wrapped function. It works on symbols, so the names
    // contain JUCE's mangled ones, and C linkage keeps them from being mangled again.
    void __real__ZN4juce12logAssertionEPKci (const char* file, int line);
    bool __real__ZN4juce27juce_isRunningUnderDebuggerEv();

    void __wrap__ZN4juce12logAssertionEPKci (const char* file, int line)
    {
        // Decided once and kept, so that the depth is lowered exactly when it was raised, even if
        // watching changes during the report.
        const auto watched = onWatchedThreadInAnyCall();

        if (watched)
        {
            // The report is counted first; raising the depth then hides whatever it allocates or
            // locks.
            assertionReportCount.fetch_add (1, std::memory_order_relaxed);
            reportDepth.fetch_add (1, std::memory_order_relaxed);
        }

        __real__ZN4juce12logAssertionEPKci (file, line);

        if (watched)
            reportDepth.fetch_sub (1, std::memory_order_relaxed);
    }

    // Hides the debugger query's own heap and lock use in the same way, but does not count it as a
    // report.
    bool __wrap__ZN4juce27juce_isRunningUnderDebuggerEv()
    {
        const auto watched = onWatchedThreadInAnyCall();

        if (watched)
            reportDepth.fetch_add (1, std::memory_order_relaxed);

        const auto result = __real__ZN4juce27juce_isRunningUnderDebuggerEv();

        if (watched)
            reportDepth.fetch_sub (1, std::memory_order_relaxed);

        return result;
    }
}
#endif

void* operator new (std::size_t size)
{
    if (auto* pointer = allocate (size))
        return pointer;

    // This form must never return null, so a failed allocation becomes an exception.
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    if (auto* pointer = allocate (size))
        return pointer;

    throw std::bad_alloc();
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    if (auto* pointer = allocateAligned (size, alignment))
        return pointer;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    if (auto* pointer = allocateAligned (size, alignment))
        return pointer;

    throw std::bad_alloc();
}

// The nothrow forms pass a failed allocation on as null.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept   { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept   { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return allocateAligned (size, alignment); }

// All forms of delete end in the same release. The size and alignment are not needed, since
// glibc's free takes blocks from both __libc_malloc and __libc_memalign.
void operator delete (void* pointer) noexcept                                     { release (pointer); }
void operator delete[] (void* pointer) noexcept                                   { release (pointer); }
void operator delete (void* pointer, std::size_t) noexcept                        { release (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept                      { release (pointer); }
void operator delete (void* pointer, std::align_val_t) noexcept                   { release (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept                 { release (pointer); }
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept      { release (pointer); }
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept    { release (pointer); }
void operator delete (void* pointer, const std::nothrow_t&) noexcept              { release (pointer); }
void operator delete[] (void* pointer, const std::nothrow_t&) noexcept            { release (pointer); }
void operator delete (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept   { release (pointer); }
void operator delete[] (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { release (pointer); }
