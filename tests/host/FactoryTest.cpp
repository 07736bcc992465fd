/*
 * Checks what the built plug-in tells a host about itself. The first test opens the module's
 * library by hand and reads the raw VST3 factory, so names, categories and class identifiers are
 * compared as the binary publishes them. The other two go through PluginHost and look at the
 * description and the loaded instance.
 */
#include "host/PluginHost.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace
{
    // The bytes of a class identifier made of four 32-bit words, as the VST3 SDK lays them out off Windows.
    std::array<char, 16> classId (juce::uint32 a, juce::uint32 b, juce::uint32 c, juce::uint32 d)
    {
        std::array<char, 16> bytes {};
        const juce::uint32 words[] = { a, b, c, d };

        // The highest byte of each word comes first: at j = 0 the shift is 24, so 0xABCDEF01 is
        // stored as AB CD EF 01.
        for (size_t i = 0; i < 4; ++i)
            for (size_t j = 0; j < 4; ++j)
                bytes[i * 4 + j] = (char) ((words[i] >> (24 - 8 * j)) & 0xff);

        return bytes;
    }

    // Packs four letters into a word, the first one highest, so "Zolm" becomes 0x5A6F6C6D. The
    // array has five elements for the closing zero, and the casts to unsigned char keep a negative
    // char from filling the higher bits.
    constexpr juce::uint32 fourCC (const char (&code)[5])
    {
        return ((juce::uint32) (unsigned char) code[0] << 24) | ((juce::uint32) (unsigned char) code[1] << 16)
             | ((juce::uint32) (unsigned char) code[2] << 8) | (juce::uint32) (unsigned char) code[3];
    }

    // Opens the module itself and hands out its factory, the first thing a host asks for.
    class ModuleFactory
    {
    public:
        ModuleFactory()
        {
            const auto module = PluginHost::bundle().getChildFile ("Contents/x86_64-linux/TheQuorvel.so");
            // Expectations are used here because a fatal GoogleTest assertion cannot return from a
            // constructor; the test itself checks entered and factory before using them.
            EXPECT_TRUE (library.open (module.getFullPathName()));

            using Entry = bool (*) (void*);
            using GetFactory = Steinberg::IPluginFactory* (*)();

            // ModuleEntry has to run before the factory is requested, and its result decides
            // whether ModuleExit is due later.
            if (auto entry = (Entry) library.getFunction ("ModuleEntry"))
                entered = entry (library.getNativeHandle());

            if (auto getFactory = (GetFactory) library.getFunction ("GetPluginFactory"))
                factory = getFactory();
        }

        ~ModuleFactory()
        {
            // The factory's code lives in the library, so its reference is given back first, then
            // ModuleExit runs, and the library member closes after this body.
            if (factory != nullptr)
                factory->release();

            using Exit = bool (*)();

            if (auto exit = (Exit) library.getFunction ("ModuleExit"); exit != nullptr && entered)
                exit();
        }

        juce::DynamicLibrary library;
        bool entered = false;
        Steinberg::IPluginFactory* factory = nullptr;
    };
}

TEST (Factory, PublishesTheMakerAndBothClassesWithTheirIdentifiers)
{
    ModuleFactory module;
    ASSERT_TRUE (module.entered);
    ASSERT_NE (module.factory, nullptr);

    Steinberg::PFactoryInfo factoryInfo;
    ASSERT_EQ (module.factory->getFactoryInfo (&factoryInfo), Steinberg::kResultOk);
    EXPECT_STREQ (factoryInfo.vendor, "Corvantis Audio");
    EXPECT_STREQ (factoryInfo.email, "");
    EXPECT_GT (std::strlen (factoryInfo.url), 0u);
    EXPECT_EQ (factoryInfo.flags, 16);

    ASSERT_EQ (module.factory->countClasses(), 2);

    Steinberg::IPluginFactory2* factory2 = nullptr;
    // A successful query hands over a reference of its own, which the release at the end of the
    // test gives back.
    ASSERT_EQ (module.factory->queryInterface (Steinberg::IPluginFactory2::iid, (void**) &factory2), Steinberg::kResultOk);

    const struct
    {
        const char* category;
        std::array<char, 16> id;
    } expected[] = {
        { "Audio Module Class", classId (0xABCDEF01, 0x9182FAEB, fourCC ("Zolm"), fourCC ("Zovu")) },
        { "Component Controller Class", classId (0xABCDEF01, 0x1234ABCD, fourCC ("Zolm"), fourCC ("Zovu")) },
    };

    for (int index = 0; index < 2; ++index)
    {
        Steinberg::PClassInfo2 info;
        ASSERT_EQ (factory2->getClassInfo2 (index, &info), Steinberg::kResultOk);
        EXPECT_STREQ (info.category, expected[index].category);
        EXPECT_STREQ (info.name, "The Quorvel");
        EXPECT_STREQ (info.subCategories, "Fx|Distortion");
        EXPECT_STREQ (info.vendor, "Corvantis Audio");
        EXPECT_STREQ (info.version, "1.1.0");
        EXPECT_STREQ (info.sdkVersion, "VST 3.7.2");
        EXPECT_EQ (info.classFlags, 0u);
        EXPECT_EQ (info.cardinality, Steinberg::PClassInfo::kManyInstances);
        // The identifier is 16 raw bytes that may hold zeros, not text, so it is compared by
        // length instead of as a string.
        EXPECT_EQ (std::memcmp (info.cid, expected[index].id.data(), 16), 0) << info.category;
    }

    factory2->release();
}

TEST (Factory, HostListsTheEffectWithItsNameMakerAndCategory)
{
    const auto description = PluginHost::describe();

    EXPECT_EQ (description.name, "The Quorvel");
    EXPECT_EQ (description.manufacturerName, "Corvantis Audio");
    EXPECT_EQ (description.version, "1.1.0");
    EXPECT_EQ (description.category, "Fx|Distortion");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.pluginFormatName, "VST3");
}

TEST (Factory, PluginAnswersLikeASimpleEffect)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "The Quorvel");
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_DOUBLE_EQ (plugin->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    // A single program publishes no program list, so a VST3 host sees none.
    EXPECT_EQ (plugin->getNumPrograms(), 0);
    EXPECT_TRUE (plugin->hasEditor());
    EXPECT_FALSE (plugin->supportsDoublePrecisionProcessing());
}
