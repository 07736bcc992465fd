#include "gui/AnimatedOverlay.h"

#include "gui/DifferingArea.h"
#include "gui/StaticDrawingBuffer.h"

#include <BinaryData.h>

namespace Gui
{
    namespace
    {
        constexpr auto placement = juce::RectanglePlacement::fillDestination;

        // Scaling blends each window pixel from the picture pixels around it, so a differing picture
        // pixel also touches the window pixels next to where it lands.
        constexpr int resamplingMargin = 2;
    }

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
            g.drawImage (glowImage, getLocalBounds().toFloat(), placement, false);
    }

    void AnimatedOverlay::timerCallback()
    {
        if (levelSource)
            setAlpha (juce::jmap (levelSource().rmsDb, -30.0f, 0.0f, 0.0f, 1.0f));

        repaint (getGlowArea());
    }

    void AnimatedOverlay::alphaChanged()
    {
        repaint (getGlowArea());
    }

    void AnimatedOverlay::setPicturesBeneath (std::initializer_list<juce::Image> pictures)
    {
        std::optional<juce::Rectangle<int>> area;

        for (const auto& picture : pictures)
        {
            const auto differing = findDifferingArea (glowImage, picture);

            if (! differing.has_value())
            {
                differingPictureArea.reset();
                return;
            }

            area = area.has_value() ? area->getUnion (*differing) : *differing;
        }

        differingPictureArea = area;
    }

    juce::Rectangle<int> AnimatedOverlay::getGlowArea() const
    {
        if (! differingPictureArea.has_value())
            return getLocalBounds();

        if (differingPictureArea->isEmpty())
            return {};

        const auto toComponent = juce::RectanglePlacement (placement).getTransformToFit (glowImage.getBounds().toFloat(),
                                                                                          getLocalBounds().toFloat());
        return differingPictureArea->toFloat()
            .transformedBy (toComponent)
            .getSmallestIntegerContainer()
            .expanded (resamplingMargin)
            .getIntersection (getLocalBounds());
    }
}
