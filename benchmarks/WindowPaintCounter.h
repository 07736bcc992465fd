#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// JUCE's default look and feel, which also counts the paints of the desktop window that uses it: a peer
// asks its component's look and feel for the context of every paint. It draws nothing differently.
class WindowPaintCounter : public juce::LookAndFeel_V4
{
public:
    explicit WindowPaintCounter (juce::Rectangle<int> wholeWindow, std::function<void()> onPaint = {});

    std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext (const juce::Image& imageToRenderOn,
                                                                          juce::Point<int> origin,
                                                                          const juce::RectangleList<int>& initialClip) override;

    void resetCounts();

    int paints = 0;
    int wholeWindowPaints = 0;

private:
    juce::Rectangle<int> wholeWindow;
    std::function<void()> onPaint;
};
