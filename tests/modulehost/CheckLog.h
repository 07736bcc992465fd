/*
 * Passes both kinds of check through expect, so they share one pair of counters that finish turns
 * into an exit code.
 */
#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Counts and prints the outcome of each check, so that one run reports every difference at once.
class CheckLog
{
public:
    void expect (bool ok, const std::string& what)
    {
        if (ok)
        {
            ++passed;
            return;
        }

        ++failed;
        std::cout << "FAILED: " << what << '\n';
    }

    template <typename Actual, typename Expected>
    void expectEqual (const Actual& actual, const Expected& expected, const std::string& what)
    {
        const auto ok = actual == expected;
        std::ostringstream text;
        text << what;

        // The values are written out only on a mismatch; both types need a stream operator as well
        // as ==.
        if (! ok)
            text << ": got \"" << actual << "\", expected \"" << expected << '"';

        expect (ok, text.str());
    }

    int finish (const std::string& title) const
    {
        std::cout << title << ": " << passed << " passed, " << failed << " failed\n";
        // A run without a single check also returns 0.
        return failed == 0 ? 0 : 1;
    }

private:
    int passed = 0;
    int failed = 0;
};
