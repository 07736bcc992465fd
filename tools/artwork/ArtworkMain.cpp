/*
 * Renders the plug-in's pictures into a resources folder: three pedal states as JPEG, then the
 * footswitch strip and the logo as PNG. A second folder argument adds lossless PNG copies of the
 * pedals. A picture that cannot be written ends the program with status 1, leaving the earlier
 * ones in place.
 */
#include "FootSwitchArtwork.h"
#include "LogoArtwork.h"
#include "PedalArtwork.h"

namespace
{
    void write (const juce::Image& image, juce::ImageFileFormat& format, const juce::File& file)
    {
        // JUCE's file stream appends to an existing file, so the old one must go first or the new
        // image would follow its bytes.
        file.deleteFile();
        juce::FileOutputStream stream (file);

        if (! stream.openedOk() || ! format.writeImageToStream (image, stream))
        {
            std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            std::exit (1);
        }

        std::printf ("%s  %d x %d\n", file.getFileName().toRawUTF8(), image.getWidth(), image.getHeight());
    }

    void writeJpeg (const juce::Image& image, const juce::File& file)
    {
        juce::JPEGImageFormat jpeg;
        jpeg.setQuality (0.93f);
        // JPEG has no alpha channel, so the picture is converted to RGB first.
        write (image.convertedToFormat (juce::Image::RGB), jpeg, file);
    }

    void writePng (const juce::Image& image, const juce::File& file)
    {
        juce::PNGImageFormat png;
        write (image, png, file);
    }
}

int main (int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        std::fprintf (stderr, "usage: %s <resources folder> [folder for PNG previews of the pedal]\n", argv[0]);
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // A relative path is resolved against the working directory; an absolute one is taken as it
    // is.
    const auto folder = cwd.getChildFile (argv[1]);
    folder.createDirectory();

    const std::pair<LampState, const char*> pedals[] = { { LampState::lit, "TheQuorvelDefault" },
                                                          { LampState::off, "TheQuorvelBypassed" },
                                                          { LampState::glowing, "TheQuorvelFull" } };
    for (const auto& [lamp, name] : pedals)
    {
        const auto picture = drawPedal (lamp);
        writeJpeg (picture, folder.getChildFile (juce::String (name) + ".jpg"));

        if (argc == 3)
        {
            const auto previews = cwd.getChildFile (argv[2]);
            previews.createDirectory();
            writePng (picture, previews.getChildFile (juce::String (name) + ".png"));
        }
    }

    writePng (drawFootSwitchStrip(), folder.getChildFile ("FootSwitch.png"));
    writePng (drawLogo(), folder.getChildFile ("corvantis-audio-logo.png"));
    return 0;
}
