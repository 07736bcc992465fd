/*
 * Counts paints by hooking the creation of each graphics context, then leaves the context itself
 * to LookAndFeel_V4.
 */
#include "benchmarks/WindowPaintCounter.h"

WindowPaintCounter::WindowPaintCounter (juce::Rectangle<int> window, std::function<void()> callback)
    : wholeWindow (window), onPaint (std::move (callback))
{
}

std::unique_ptr<juce::LowLevelGraphicsContext> WindowPaintCounter::createGraphicsContext (const juce::Image& imageToRenderOn,
                                                                                          juce::Point<int> origin,
                                                                                          const juce::RectangleList<int>& initialClip)
{
    ++paints;

    // Only the window's size matters here, so its position is dropped: a 400 by 300 window at (50,
    // 20) is tested as (0, 0, 400, 300).
    if (initialClip.containsRectangle (wholeWindow.withZeroOrigin()))
        ++wholeWindowPaints;

    if (onPaint)
        onPaint();

    return LookAndFeel_V4::createGraphicsContext (imageToRenderOn, origin, initialClip);
}

void WindowPaintCounter::resetCounts()
{
    paints = 0;
    wholeWindowPaints = 0;
}
