/*
 * Hooks into a component's cached-image slot and notes each area JUCE reports as invalid, without
 * drawing or caching pixels.
 */
#include "RepaintRecorder.h"

namespace
{
    struct RecordingImage : public juce::CachedComponentImage
    {
        RecordingImage (juce::Component& c, juce::RectangleList<int>& a) : component (c), areas (a) {}

        void paint (juce::Graphics&) override {}
        void releaseResources() override {}

        bool invalidateAll() override
        {
            areas.add (component.getLocalBounds());
            // True tells JUCE to pass the repaint on to the parents as usual.
            return true;
        }

        bool invalidate (const juce::Rectangle<int>& area) override
        {
            areas.add (area);
            return true;
        }

        juce::Component& component;
        juce::RectangleList<int>& areas;
    };
}

RepaintRecorder::RepaintRecorder (juce::Component& c)
    : component (c)
{
    component.setCachedComponentImage (new RecordingImage (component, areas));
}

RepaintRecorder::~RepaintRecorder()
{
    // Clearing the slot deletes the RecordingImage, which the component owns; it must go before
    // areas does, because it writes there. The component must still be alive here.
    component.setCachedComponentImage (nullptr);
}
