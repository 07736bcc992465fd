/*
 * Checks the plug-in's two audio buses in their default state, then proposes a table of speaker
 * layouts and compares each answer with the expected one. The defaults are read first, because an
 * accepted layout stays in force on the same instance and would change what checkBus sees. Answers
 * go to the report whether or not the checks pass.
 */
#include "ModuleChecks.h"
#include "Text.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
    struct LayoutCase
    {
        const char* name;
        SpeakerArrangement input, output;
        bool accepted;
    };

    // Mono, stereo and six-channel inputs are to be accepted with a mono or stereo output. To be
    // refused are outputs of more than two channels and an empty arrangement on either side. The
    // cases run in this order on one instance, so each starts from whatever the previous one left.
    const std::vector<LayoutCase> layoutCases {
        { "mono to mono",            SpeakerArr::kMono,   SpeakerArr::kMono,    true },
        { "stereo to stereo",        SpeakerArr::kStereo, SpeakerArr::kStereo,  true },
        { "mono to stereo",          SpeakerArr::kMono,   SpeakerArr::kStereo,  true },
        { "stereo to mono",          SpeakerArr::kStereo, SpeakerArr::kMono,    true },
        { "six channels to stereo",  SpeakerArr::k51,     SpeakerArr::kStereo,  true },
        { "stereo to six channels",  SpeakerArr::kStereo, SpeakerArr::k51,      false },
        { "disabled input",          SpeakerArr::kEmpty,  SpeakerArr::kStereo,  false },
        { "disabled output",         SpeakerArr::kStereo, SpeakerArr::kEmpty,   false },
        { "three-channel output",    SpeakerArr::kStereo, SpeakerArr::k30Cine,  false },
    };

    void checkBus (CheckLog& log, PluginInstance& instance, BusDirection direction, const std::string& name,
                   std::ostream& report)
    {
        const auto what = "bus " + name + ": ";
        auto& component = instance.getComponent();
        log.expectEqual (component.getBusCount (kAudio, direction), 1, what + "one audio bus in its direction");
        log.expectEqual (component.getBusCount (kEvent, direction), 0, what + "no event bus in its direction");

        // Zeroed so that a call which fills in nothing is compared as zeros, not as leftover
        // memory.
        BusInfo info {};
        log.expect (component.getBusInfo (kAudio, direction, 0, info) == kResultOk, what + "information");
        log.expectEqual (toUtf8 (info.name), name, what + "name");
        log.expectEqual (info.busType, static_cast<BusType> (kMain), what + "main bus");
        log.expectEqual (info.channelCount, 1, what + "mono by default");
        log.expect ((info.flags & BusInfo::kDefaultActive) != 0, what + "active by default");

        // Starts as empty, so a call that leaves it untouched fails the mono check below. The
        // arrangement is a set of speakers, asked for separately from the channel count, and the
        // two must agree.
        SpeakerArrangement arrangement = SpeakerArr::kEmpty;
        instance.getProcessor().getBusArrangement (direction, 0, arrangement);
        log.expectEqual (arrangement, SpeakerArr::kMono, what + "mono arrangement by default");

        report << "bus " << name << " type=" << info.busType << " channels=" << info.channelCount
               << " flags=" << info.flags << " arrangement=" << arrangement << '\n';
    }
}

void checkBusesAndLayouts (CheckLog& log, PluginInstance& instance, std::ostream& report)
{
    checkBus (log, instance, kInput, "In", report);
    checkBus (log, instance, kOutput, "Out", report);

    for (const auto& layout : layoutCases)
    {
        const auto accepted = instance.setLayout (layout.input, layout.output);
        log.expectEqual (accepted, layout.accepted, std::string ("layout ") + layout.name + " accepted");

        // Acceptance alone isn't enough: the processor has to report the same pair back. After a
        // refusal nothing is read back, since the table says nothing about which layout then
        // applies.
        if (accepted)
        {
            SpeakerArrangement input = SpeakerArr::kEmpty, output = SpeakerArr::kEmpty;
            instance.getProcessor().getBusArrangement (kInput, 0, input);
            instance.getProcessor().getBusArrangement (kOutput, 0, output);
            log.expect (input == layout.input && output == layout.output,
                        std::string ("layout ") + layout.name + " in force after acceptance");
        }

        report << "layout " << layout.name << " accepted=" << accepted << '\n';
    }
}
