#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Hands one saved-state block to a fresh processor, saves, restores that into a second processor and processes
// a block. Returns what went wrong, or an empty text when every promise about saved states held.
std::string findStateRoundTripFault (const std::uint8_t* data, std::size_t size);
