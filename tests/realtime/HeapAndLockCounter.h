#pragma once

#include <cstdint>

// Counts heap and mutex calls made on one thread while a Scope is open. The program replaces the global
// operator new and delete, the C allocation functions and the pthread lock functions to see them.
namespace HeapAndLockCounter
{
    struct Counts
    {
        std::int64_t allocations = 0;
        std::int64_t releases = 0;
        std::int64_t locks = 0;

        // Failed JUCE assertions reported meanwhile (Debug builds only); what their reports allocate and lock
        // is not in the counts above.
        std::int64_t assertionReports = 0;

        Counts& operator+= (const Counts& other);
    };

    // Counts the calls made on the constructing thread until destruction; scopes do not nest.
    class Scope
    {
    public:
        Scope();
        ~Scope();

        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;

        Counts counts() const;
    };
}
