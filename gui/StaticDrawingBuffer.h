#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
    // Keeps the drawing of a component that always draws the same thing at a given size, and draws it
    // with the component's opacity in one pass. A repaint still asks the parent to paint the area again,
    // but keeps the pixels; only a new size or pixel scale draws the component anew. Unlike JUCE's own
    // buffering, which draws the component again after every repaint, and JUCE's transparency layer,
    // which it uses for a partly transparent component without a buffer.
    class StaticDrawingBuffer : public juce::CachedComponentImage
    {
    public:
        explicit StaticDrawingBuffer (juce::Component& owner);

        void paint (juce::Graphics& g) override;
        bool invalidateAll() override;
        bool invalidate (const juce::Rectangle<int>& area) override;
        void releaseResources() override;

    private:
        juce::Component& owner;
        juce::Image image;
        float scale = 0.0f;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StaticDrawingBuffer)
    };
}
