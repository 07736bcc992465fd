/*
 * Draws a level as a bar over a half-transparent track. The frame timer calls update, which asks
 * for a repaint, and paint then pulls a fresh reading from the source.
 */
#include "gui/GradientLevelMeter.h"

namespace Gui
{
    GradientLevelMeter::GradientLevelMeter (std::function<LevelValues()> source)
        : levelSource (std::move (source))
    {
        // The picture beneath shows through the half-transparent track.
        setOpaque (false);
        setFramesPerSecond (24);
    }

    GradientLevelMeter::~GradientLevelMeter() = default;

    void GradientLevelMeter::paint (juce::Graphics& g)
    {
        auto area = getLocalBounds().toFloat();
        g.setColour (juce::Colours::darkgrey.withAlpha ((juce::uint8) 0x80));
        g.fillRect (area);

        if (! levelSource)
            return;

        const auto reading = levelSource();
        const bool overFullScale = reading.peakDb > 0.0f || reading.rmsDb > 0.0f;
        // At 200 pixels high, -30 dB gives 100. Above 0 dB the result exceeds the height, and
        // removeFromBottom limits it to the area.
        const auto barHeight = juce::jmap (reading.rmsDb, -60.0f, 0.0f, 0.0f, (float) getHeight());

        if (barHeight <= 0.0f)
            return;

        g.setColour (overFullScale ? juce::Colours::red : juce::Colours::white);
        g.fillRect (area.removeFromBottom (barHeight));
    }

    void GradientLevelMeter::update()
    {
        repaint();
    }
}
