#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A screenshot as 8-bit RGB rows, top row first.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    size_t countColours() const;
    bool writePng (const std::string& path) const;
};
