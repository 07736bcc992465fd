#include "engine/SavedStateCheck.h"

#include <cmath>
#include <string_view>

namespace
{
    // The text of a state block as JUCE reads it: from offset 8, as many bytes as the count says, cut to the block.
    std::string_view textOf (const void* data, int sizeInBytes)
    {
        if (sizeInBytes <= 8)
            return {};

        const auto count = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
        return { static_cast<const char*> (data) + 8, (size_t) juce::jmax (0, juce::jmin (sizeInBytes - 8, count)) };
    }

    // A restored value that is not a finite number would poison a parameter and every stage it drives.
    bool holdsOnlyFiniteValues (const juce::ValueTree& tree)
    {
        static const juce::Identifier valueProperty ("value");

        for (const auto& child : tree)
            if (child.hasProperty (valueProperty) && ! std::isfinite ((double) child.getProperty (valueProperty)))
                return false;

        return true;
    }

    // JUCE decodes a cut or malformed UTF-8 sequence by reading past the end of the text, and reads an
    // overlong one as another character than it writes back.
    bool holdsWholeUtf8Text (std::string_view block)
    {
        const auto* text = reinterpret_cast<const unsigned char*> (block.data());
        const auto numBytes = block.size();

        for (size_t i = 0; i < numBytes;)
        {
            const auto lead = text[i];
            const size_t length = lead < 0x80 ? 1 : (lead >= 0xc2 && lead <= 0xdf) ? 2
                                : (lead >= 0xe0 && lead <= 0xef) ? 3 : (lead >= 0xf0 && lead <= 0xf4) ? 4 : 0;

            if (length == 0 || i + length > numBytes)
                return false;

            for (size_t k = 1; k < length; ++k)
                if ((text[i + k] & 0xc0) != 0x80)
                    return false;

            const auto second = length > 1 ? text[i + 1] : 0;

            if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f)
                || (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second > 0x8f))
                return false;

            i += length;
        }

        return true;
    }

    // A saved state is two levels deep and holds no declaration but the XML one at its start: JUCE's XML
    // reader recurses once per level, so a deeply nested text would overflow the host's stack; it expands
    // entities that a document type declares; and some processing instructions inside the text make it loop
    // for good. A text with "<!" (document types, comments, CDATA), a "<?" after its start, or nested deeper
    // than this is refused.
    constexpr int deepestNesting = 16;

    bool hasShallowPlainMarkup (std::string_view view)
    {
        const auto* text = view.data();
        const auto end = text + view.size();

        if (view.find ("<!") != std::string_view::npos || view.find ("<?", 1) != std::string_view::npos)
            return false;

        int depth = 0;

        for (auto* c = text; c < end; ++c)
        {
            if (*c != '<')
                continue;

            const auto next = c + 1 < end ? c[1] : 0;

            if (next == '/')
                --depth;
            else if (next != '?' && ++depth > deepestNesting)
                return false;

            // Through the tag, over quoted attribute values; a tag that ends with "/>" closes itself.
            char quote = 0;

            for (++c; c < end && (quote != 0 || *c != '>'); ++c)
                if (quote != 0 ? *c == quote : (*c == '"' || *c == '\''))
                    quote = quote != 0 ? 0 : *c;

            if (c < end && c[-1] == '/' && next != '/')
                --depth;
        }

        return true;
    }

    // A quote inside a broken tag can lead JUCE's reader to nest deeper than the markup check counted; such a
    // tree would save a block that is itself refused.
    bool nestsNoDeeperThan (const juce::ValueTree& tree, int levels)
    {
        if (levels <= 0)
            return false;

        for (const auto& child : tree)
            if (! nestsNoDeeperThan (child, levels - 1))
                return false;

        return true;
    }

    // Element and attribute names of letters, digits and "_:.-", as every name of a saved state is; JUCE's
    // reader and writer disagree about other characters, so such a tree would not save back as it came.
    bool isPlainName (const juce::String& name)
    {
        return name.isNotEmpty() && ! juce::CharacterFunctions::isDigit (name[0])
            && name.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_:.-");
    }

    // XML allows each attribute once per element; JUCE's parser and tree keep repeats, and would restore the
    // first value of a parameter while saving the last.
    bool namesEachPropertyOncePlainly (const juce::ValueTree& tree)
    {
        if (! isPlainName (tree.getType().toString()))
            return false;

        for (int i = 0; i < tree.getNumProperties(); ++i)
        {
            if (! isPlainName (tree.getPropertyName (i).toString()))
                return false;

            for (int j = 0; j < i; ++j)
                if (tree.getPropertyName (i) == tree.getPropertyName (j))
                    return false;
        }

        for (const auto& child : tree)
            if (! namesEachPropertyOncePlainly (child))
                return false;

        return true;
    }
}

bool SavedStateCheck::isReadableBlock (const void* data, int sizeInBytes)
{
    const auto text = textOf (data, sizeInBytes);
    return holdsWholeUtf8Text (text) && hasShallowPlainMarkup (text);
}

bool SavedStateCheck::isRestorableTree (const juce::ValueTree& tree)
{
    return tree.isValid() && nestsNoDeeperThan (tree, deepestNesting) && namesEachPropertyOncePlainly (tree)
        && holdsOnlyFiniteValues (tree);
}

void SavedStateCheck::snapToParameterSteps (juce::ValueTree& tree, const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    static const juce::Identifier idProperty ("id");
    static const juce::Identifier valueProperty ("value");

    for (auto* parameter : parameters)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr)
            continue;

        // JUCE binds a parameter to the last child with its id, of whatever type; the others are kept as they
        // came, since snapping a value on a skewed range again can move it by a float step.
        juce::ValueTree child;
        int childrenWithTheId = 0;

        for (const auto& candidate : tree)
        {
            if (candidate.getProperty (idProperty).toString() == ranged->getParameterID())
            {
                child = candidate;
                ++childrenWithTheId;
            }
        }

        if (child.hasProperty (valueProperty))
        {
            const auto value = (float) (double) child.getProperty (valueProperty);
            child.setProperty (valueProperty, ranged->convertFrom0to1 (ranged->convertTo0to1 (value)), nullptr);
        }
        else if (childrenWithTheId > 1)
        {
            // JUCE gives it the default, but writes that into the tree only if the other children's values fired
            // a parameter callback, which depends on the processor's history; written here, every save holds it.
            child.setProperty (valueProperty, ranged->convertFrom0to1 (ranged->getDefaultValue()), nullptr);
        }
    }
}
