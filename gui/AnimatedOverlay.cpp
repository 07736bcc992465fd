#include "gui/AnimatedOverlay.h"

#include "gui/StaticDrawingBuffer.h"

#include <BinaryData.h>

namespace Gui
{
    AnimatedOverlay::AnimatedOverlay (std::function<LevelValues()> source)
        : levelSource (std::move (source))
    {
        // The glow picture only changes with the size, and scaling it on each of twenty frames a second,
        // then blending it through a transparency layer, would cost more than the rest of the window.
        setCachedComponentImage (new StaticDrawingBuffer (*this));
        startTimer (50);
        glowImage = juce::ImageCache::getFromMemory (BinaryData::TheQuorvelFull_jpg, BinaryData::TheQuorvelFull_jpgSize);
    }

    AnimatedOverlay::~AnimatedOverlay() = default;

    void AnimatedOverlay::paintOverChildren (juce::Graphics& g)
    {
        if (glowImage.isValid())
            g.drawImage (glowImage, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination, false);
    }

    void AnimatedOverlay::timerCallback()
    {
        if (levelSource)
            setAlpha (juce::jmap (levelSource().rmsDb, -30.0f, 0.0f, 0.0f, 1.0f));

        repaint();
    }
}
