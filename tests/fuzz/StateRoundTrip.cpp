#include "StateRoundTrip.h"

#include "engine/TheQuorvelProcessor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 128;

    std::vector<float> valuesOf (juce::AudioProcessor& processor)
    {
        std::vector<float> values;

        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());

        return values;
    }

    // What each parameter stands at: a switch or choice snapped to its steps, as the parameter tree saves it.
    std::vector<float> snappedValuesOf (juce::AudioProcessor& processor)
    {
        std::vector<float> values;

        for (auto* parameter : processor.getParameters())
        {
            const auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*parameter);
            values.push_back (ranged.convertFrom0to1 (ranged.getValue()));
        }

        return values;
    }

    juce::MemoryBlock savedState (juce::AudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // Away from the defaults, so that a block which is ignored can be told from one that resets the parameters.
    void setStartingValues (juce::AudioProcessor& processor)
    {
        const auto& parameters = processor.getParameters();

        for (int index = 0; index < parameters.size(); ++index)
            parameters[index]->setValueNotifyingHost ((float) (index % 7 + 1) / 8.0f);
    }

    // The text that JUCE's reader takes, from offset 8 for as many bytes as the count says, is strict UTF-8
    // (zero bytes allowed).
    bool isWholeUtf8 (const std::uint8_t* data, std::size_t size)
    {
        if (size <= 8)
            return true;

        const auto count = (std::int32_t) (data[4] | (data[5] << 8) | (data[6] << 16) | ((std::uint32_t) data[7] << 24));
        const auto end = count <= 0 ? 8 : 8 + std::min ((std::size_t) count, size - 8);

        for (auto i = (std::size_t) 8; i < end;)
        {
            // The well-formed sequences of the Unicode standard's table: no overlong form, no surrogate.
            const auto lead = data[i];
            const auto length = lead < 0x80 ? 1 : lead < 0xc2 ? 0 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : lead < 0xf5 ? 4 : 0;

            if (length == 0 || i + (std::size_t) length > end)
                return false;

            const auto second = length > 1 ? data[i + 1] : 0x80;
            const auto lowest = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
            const auto highest = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;

            if (second < lowest || second > highest)
                return false;

            for (int k = 1; k < length; ++k)
                if ((data[i + (std::size_t) k] & 0xc0) != 0x80)
                    return false;

            i += (std::size_t) length;
        }

        return true;
    }

    // The markup holds no "<!" (document types, comments, CDATA), no "<?" but the declaration at the start,
    // and nests no deeper than a few levels, so that JUCE's recursive reader stays on the stack: quoted
    // attribute values hold no markup.
    bool hasShallowPlainMarkup (const std::string& text)
    {
        if (text.find ("<!") != std::string::npos || text.find ("<?", 1) != std::string::npos)
            return false;

        int depth = 0;
        bool inTag = false;
        char quote = 0;

        for (size_t i = 0; i < text.size(); ++i)
        {
            const auto c = text[i];

            if (quote != 0)
            {
                quote = c == quote ? 0 : quote;
            }
            else if (inTag)
            {
                if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    inTag = false, depth -= text[i - 1] == '/' && text[i - 2] != '<' ? 1 : 0;
            }
            else if (c == '<')
            {
                inTag = true;
                const auto next = i + 1 < text.size() ? text[i + 1] : 0;
                depth += next == '/' ? -1 : next == '?' ? 0 : 1;

                if (depth > 16)
                    return false;
            }
        }

        return true;
    }

    std::string textOf (const std::uint8_t* data, std::size_t size)
    {
        if (size <= 8)
            return {};

        const auto count = (std::int32_t) (data[4] | (data[5] << 8) | (data[6] << 16) | ((std::uint32_t) data[7] << 24));
        return count <= 0 ? std::string() : std::string (reinterpret_cast<const char*> (data) + 8, std::min ((std::size_t) count, size - 8));
    }

    bool isPlainName (const std::string& name)
    {
        const auto plain = [] (char c) { return std::isalnum ((unsigned char) c) || std::strchr ("_:.-", c) != nullptr; };
        return ! name.empty() && ! std::isdigit ((unsigned char) name[0]) && std::all_of (name.begin(), name.end(), plain);
    }

    // Names of letters, digits and "_:.-", each property once per element.
    bool namesEachPropertyOnce (const juce::ValueTree& tree)
    {
        std::set<juce::String> names;

        if (! isPlainName (tree.getType().toString().toStdString()))
            return false;

        for (int i = 0; i < tree.getNumProperties(); ++i)
            if (! isPlainName (tree.getPropertyName (i).toString().toStdString())
                || ! names.insert (tree.getPropertyName (i).toString()).second)
                return false;

        return std::all_of (tree.begin(), tree.end(), [] (const auto& child) { return namesEachPropertyOnce (child); });
    }

    // However the markup reads, the tree JUCE makes of it nests no deeper than the markup may.
    int depthOf (const juce::ValueTree& tree)
    {
        int deepest = 0;

        for (const auto& child : tree)
            deepest = std::max (deepest, depthOf (child));

        return deepest + 1;
    }

    // What the processor promises to take: a block JUCE reads as XML into a tree of at most 16 levels, with no
    // property named twice on one element (which XML forbids), whose parameter values are all finite.
    bool isAcceptable (const std::uint8_t* data, std::size_t size)
    {
        if (! isWholeUtf8 (data, size) || ! hasShallowPlainMarkup (textOf (data, size)))
            return false;

        const auto xml = juce::AudioProcessor::getXmlFromBinary (data, (int) size);

        if (xml == nullptr)
            return false;

        const auto tree = juce::ValueTree::fromXml (*xml);

        if (depthOf (tree) > 16 || ! namesEachPropertyOnce (tree))
            return false;

        for (const auto& child : tree)
            if (child.hasProperty ("value") && ! std::isfinite ((double) child.getProperty ("value")))
                return false;

        return true;
    }

    bool processesToFiniteOutput (juce::AudioProcessor& processor)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::stereo());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        processor.setBusesLayout (layout);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (channel, i, 0.8f * (float) std::sin (0.05 * i + channel));

        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                if (! std::isfinite (buffer.getSample (channel, i)))
                    return false;

        return true;
    }
}

std::string findStateRoundTripFault (const std::uint8_t* data, std::size_t size)
{
    TheQuorvelProcessor first;
    setStartingValues (first);
    const auto valuesBefore = valuesOf (first);
    const auto stateBefore = savedState (first);

    first.setStateInformation (data, (int) size);
    const auto firstState = savedState (first);

    if (! isAcceptable (data, size))
    {
        if (valuesOf (first) != valuesBefore)
            return "a rejected block changed a parameter";

        if (firstState != stateBefore)
            return "a rejected block changed the saved state";

        return {};
    }

    TheQuorvelProcessor second;
    second.setStateInformation (firstState.getData(), (int) firstState.getSize());

    if (savedState (second) != firstState)
        return "a saved block restored and saved again is not byte-identical";

    if (snappedValuesOf (second) != snappedValuesOf (first))
        return "a saved block restored into another processor gives other parameter values";

    if (! processesToFiniteOutput (second))
        return "a restored state processes a sine into non-finite output";

    return {};
}
