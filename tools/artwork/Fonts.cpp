/*
 * Loads two typefaces from fixed system paths and returns them at the requested height; a missing
 * file ends the program with status 1.
 */
#include "Fonts.h"

namespace
{
    juce::Typeface::Ptr load (const char* path)
    {
        juce::MemoryBlock data;

        if (! juce::File (path).loadFileAsData (data))
        {
            std::fprintf (stderr, "missing font %s (see tools/packages/artwork.txt)\n", path);
            std::exit (1);
        }

        return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }
}

juce::Font Fonts::heading (float height)
{
    // Static, so the file is read on the first call only and later heights share the typeface.
    static auto typeface = load ("/usr/share/fonts/opentype/urw-base35/URWGothic-Demi.otf");
    return juce::Font (typeface).withHeight (height);
}

juce::Font Fonts::label (float height)
{
    static auto typeface = load ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    return juce::Font (typeface).withHeight (height);
}
