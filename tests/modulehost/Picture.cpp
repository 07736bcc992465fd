/*
 * Counts the distinct colours of an RGB picture and encodes the picture as a PNG, using zlib for
 * compression and checksums. The encoder builds the whole file in memory: the rows are deflated
 * into one stream, and the chunks around it are appended in the order the format needs. The disk
 * is touched only once all of that has succeeded.
 */
#include "Picture.h"

#include <zlib.h>

#include <fstream>
#include <unordered_set>

namespace
{
    void appendBigEndian (std::vector<std::uint8_t>& bytes, std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back (static_cast<std::uint8_t> (value >> shift));
    }

    void appendChunk (std::vector<std::uint8_t>& file, const char* type, const std::vector<std::uint8_t>& data)
    {
        // The checksum covers the type and the data but not the length, so these two are joined
        // first and the length goes straight to the file.
        std::vector<std::uint8_t> chunk (type, type + 4);
        chunk.insert (chunk.end(), data.begin(), data.end());

        appendBigEndian (file, static_cast<std::uint32_t> (data.size()));
        file.insert (file.end(), chunk.begin(), chunk.end());
        appendBigEndian (file, static_cast<std::uint32_t> (crc32 (0, chunk.data(), static_cast<uInt> (chunk.size()))));
    }
}

size_t Picture::countColours() const
{
    std::unordered_set<std::uint32_t> colours;

    // Stops before an incomplete last pixel. Each pixel is packed into one number: 255, 128, 0
    // becomes 0xff8000.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        colours.insert (static_cast<std::uint32_t> (rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]));

    return colours.size();
}

bool Picture::writePng (const std::string& path) const
{
    // The row copies below rely on this size: a 2 x 2 picture must hold exactly 12 bytes.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t> (width) * static_cast<size_t> (height) * 3)
        return false;

    // Every row starts with filter type 0 (none).
    const auto rowBytes = static_cast<size_t> (width) * 3;
    std::vector<std::uint8_t> rows;

    for (size_t y = 0; y < static_cast<size_t> (height); ++y)
    {
        rows.push_back (0);
        rows.insert (rows.end(), rgb.begin() + static_cast<std::ptrdiff_t> (y * rowBytes),
                     rgb.begin() + static_cast<std::ptrdiff_t> ((y + 1) * rowBytes));
    }

    // Goes into compress2 as the room available and comes back as the length used, hence the
    // resize afterwards.
    auto compressedSize = compressBound (static_cast<uLong> (rows.size()));
    std::vector<std::uint8_t> compressed (compressedSize);

    if (compress2 (compressed.data(), &compressedSize, rows.data(), static_cast<uLong> (rows.size()), 6) != Z_OK)
        return false;

    compressed.resize (compressedSize);

    std::vector<std::uint8_t> header;
    appendBigEndian (header, static_cast<std::uint32_t> (width));
    appendBigEndian (header, static_cast<std::uint32_t> (height));
    header.insert (header.end(), { 8, 2, 0, 0, 0 }); // 8 bits, RGB, deflate, no filter choice, no interlace

    std::vector<std::uint8_t> file { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    appendChunk (file, "IHDR", header);
    appendChunk (file, "IDAT", compressed);
    appendChunk (file, "IEND", {});

    std::ofstream stream (path, std::ios::binary);
    stream.write (reinterpret_cast<const char*> (file.data()), static_cast<std::streamsize> (file.size()));
    return static_cast<bool> (stream);
}
