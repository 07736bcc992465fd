/*
 * Compares what the module's factory says about itself and its classes with the values in
 * ExpectedPlugin. checkFactory tests the vendor data and the number of classes, then calls
 * checkClass for each index that has an expected entry. checkClass asks for the same class through
 * three generations of the factory interface, and all of them must agree. Outcomes go to the log,
 * while the report stream receives the values as found, whether or not they match.
 */
#include "ExpectedPlugin.h"
#include "ModuleChecks.h"
#include "Text.h"

#include <cstring>
#include <iomanip>

using namespace Steinberg;

namespace
{
    struct ExpectedClass
    {
        // A TUID is an array and cannot be copied into a member by initialisation, so this refers
        // to the constant, which lives as long as the program.
        const TUID& classId;
        std::string category;
    };

    std::string wordsOf (const TUID classId)
    {
        const auto id = FUID::fromTUID (classId);
        std::ostringstream text;
        text << std::hex << std::setfill ('0');

        // The width applies to the next output only and is set again for each word, while hex and
        // the fill character persist. A word of 1 prints as 00000001, and a whole identifier
        // always takes 32 digits.
        for (const auto word : { id.getLong1(), id.getLong2(), id.getLong3(), id.getLong4() })
            text << std::setw (8) << word;

        return text.str();
    }

    void checkClass (CheckLog& log, IPluginFactory& factory, int32 index, const ExpectedClass& expected,
                     std::ostream& report)
    {
        const auto what = "class " + expected.category + ": ";

        // Cleared first, so that after a failed call the comparisons below read empty fields
        // instead of undefined memory.
        PClassInfo info {};
        PClassInfo2 info2 {};
        PClassInfoW infoW {};
        // Asks the factory for its newer interfaces; the pointer is null if it lacks one, which
        // the checks below test before each call.
        FUnknownPtr<IPluginFactory2> factory2 (&factory);
        FUnknownPtr<IPluginFactory3> factory3 (&factory);

        log.expect (factory.getClassInfo (index, &info) == kResultOk, what + "basic information");
        log.expect (factory2 && factory2->getClassInfo2 (index, &info2) == kResultOk, what + "extended information");
        log.expect (factory3 && factory3->getClassInfoUnicode (index, &infoW) == kResultOk, what + "Unicode information");

        // This compares raw bytes, whose order depends on the platform; the next check compares
        // the four words, which read the same everywhere.
        for (const auto* classId : { &info.cid, &info2.cid, &infoW.cid })
            log.expect (std::memcmp (*classId, expected.classId, sizeof (TUID)) == 0,
                        what + "class identifier " + wordsOf (*classId) + " in this platform's byte order");

        log.expectEqual (wordsOf (info.cid), wordsOf (expected.classId), what + "class identifier words");

        // The category is narrow text in all three structures, unlike the name, vendor and version
        // of the Unicode one, which go through toUtf8.
        for (const auto* category : { info.category, info2.category, infoW.category })
            log.expectEqual (std::string (category), expected.category, what + "category");

        log.expectEqual (std::string (info.name), ExpectedPlugin::name, what + "name");
        log.expectEqual (std::string (info2.name), ExpectedPlugin::name, what + "name (extended)");
        log.expectEqual (toUtf8 (infoW.name), ExpectedPlugin::name, what + "name (Unicode)");
        log.expectEqual (info.cardinality, PClassInfo::kManyInstances, what + "cardinality");
        log.expectEqual (infoW.cardinality, PClassInfo::kManyInstances, what + "cardinality (Unicode)");
        log.expectEqual (std::string (info2.subCategories), ExpectedPlugin::subCategories, what + "sub-categories");
        log.expectEqual (std::string (infoW.subCategories), ExpectedPlugin::subCategories, what + "sub-categories (Unicode)");
        log.expectEqual (std::string (info2.vendor), ExpectedPlugin::vendor, what + "vendor");
        log.expectEqual (toUtf8 (infoW.vendor), ExpectedPlugin::vendor, what + "vendor (Unicode)");
        log.expectEqual (std::string (info2.version), ExpectedPlugin::version, what + "version");
        log.expectEqual (toUtf8 (infoW.version), ExpectedPlugin::version, what + "version (Unicode)");
        log.expectEqual (std::string (info2.sdkVersion), ExpectedPlugin::sdkVersion, what + "SDK version");
        log.expectEqual (toUtf8 (infoW.sdkVersion), ExpectedPlugin::sdkVersion, what + "SDK version (Unicode)");
        log.expectEqual (info2.classFlags, 0u, what + "class flags");
        log.expectEqual (infoW.classFlags, 0u, what + "class flags (Unicode)");

        report << "class " << index << " id=" << wordsOf (info.cid) << " category=" << info.category
               << " name=" << toUtf8 (infoW.name) << " cardinality=" << infoW.cardinality
               << " flags=" << infoW.classFlags << " subCategories=" << infoW.subCategories
               << " vendor=" << toUtf8 (infoW.vendor) << " version=" << toUtf8 (infoW.version)
               << " sdkVersion=" << toUtf8 (infoW.sdkVersion) << '\n';
    }
}

void checkFactory (CheckLog& log, IPluginFactory& factory, std::ostream& report)
{
    PFactoryInfo info {};
    log.expect (factory.getFactoryInfo (&info) == kResultOk, "factory information");
    log.expectEqual (std::string (info.vendor), ExpectedPlugin::vendor, "factory vendor");
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    log.expect (std::string (info.url).rfind ("https://", 0) == 0, "factory vendor web address: " + std::string (info.url));
    log.expectEqual (std::string (info.email), "", "factory vendor e-mail");
    // Compares the whole value, so one additional flag fails the check.
    log.expectEqual (info.flags, PFactoryInfo::kUnicode, "factory flags");
    report << "factory vendor=" << info.vendor << " url=" << info.url << " email=" << info.email
           << " flags=" << info.flags << '\n';

    // The order counts: index 0 must be the component and index 1 its controller.
    const std::vector<ExpectedClass> expectedClasses {
        { ExpectedPlugin::componentClassId, "Audio Module Class" },
        { ExpectedPlugin::controllerClassId, "Component Controller Class" },
    };

    log.expectEqual (factory.countClasses(), 2, "number of classes");

    // The first limit covers a factory with too few classes, the second keeps the index inside the
    // two expected entries when there are more.
    for (int32 index = 0; index < factory.countClasses() && index < 2; ++index)
        checkClass (log, factory, index, expectedClasses[static_cast<size_t> (index)], report);
}
