#include "gui/AnimatedOverlay.h"

#include <BinaryData.h>

namespace Gui
{
    AnimatedOverlay::AnimatedOverlay (std::function<LevelValues()> source)
        : levelSource (std::move (source))
    {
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
