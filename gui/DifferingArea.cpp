/*
 * Compares two pictures row by row and joins the differing stretch of each row into one rectangle.
 * Rows that match add nothing, so identical pictures give an empty rectangle.
 */
#include "gui/DifferingArea.h"

#include <cstring>

namespace Gui
{
    std::optional<juce::Rectangle<int>> findDifferingArea (const juce::Image& a, const juce::Image& b)
    {
        if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
            return std::nullopt;

        const juce::Image::BitmapData pixelsA (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData pixelsB (b, juce::Image::BitmapData::readOnly);
        const auto stride = pixelsA.pixelStride;
        const auto rowBytes = (size_t) (a.getWidth() * stride);
        juce::Rectangle<int> area;

        for (int y = 0; y < a.getHeight(); ++y)
        {
            const auto* rowA = pixelsA.getLinePointer (y);
            const auto* rowB = pixelsB.getLinePointer (y);

            // Most rows are the same; comparing them whole keeps this quick.
            if (std::memcmp (rowA, rowB, rowBytes) == 0)
                continue;

            // The comparison above found a differing byte in this row, so both scans stop inside
            // it without a bounds check.
            size_t first = 0;
            while (rowA[first] == rowB[first])
                ++first;

            size_t last = rowBytes - 1;
            while (rowA[last] == rowB[last])
                --last;

            // Bytes become pixels by whole division: with 3 bytes a pixel, differing bytes 7 to 10
            // give left 2 and width 3 + 1 - 2 = 2.
            const auto left = (int) first / stride;
            const juce::Rectangle<int> row (left, y, (int) last / stride + 1 - left, 1);
            area = area.getUnion (row);
        }

        return area;
    }
}
