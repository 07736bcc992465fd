#pragma once

#include <cstdint>
#include <string>

// VST3 strings are UTF-16 (wchar_t with MinGW, char16_t elsewhere); the plug-in's texts are plain ASCII
// and the checks compare UTF-8.
template <typename Char>
std::string toUtf8 (const Char* text)
{
    std::string result;

    for (; *text != 0; ++text)
    {
        const auto unit = static_cast<std::uint32_t> (static_cast<std::uint16_t> (*text));

        if (unit < 0x80)
        {
            result += static_cast<char> (unit);
        }
        else if (unit < 0x800)
        {
            result += static_cast<char> (0xc0 | (unit >> 6));
            result += static_cast<char> (0x80 | (unit & 0x3f));
        }
        else
        {
            result += static_cast<char> (0xe0 | (unit >> 12));
            result += static_cast<char> (0x80 | ((unit >> 6) & 0x3f));
            result += static_cast<char> (0x80 | (unit & 0x3f));
        }
    }

    return result;
}
