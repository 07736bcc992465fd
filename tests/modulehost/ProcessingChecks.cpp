/*
 * Checks what the processor answers to a host's questions and how the plug-in treats a mono input.
 * The first check reads an existing instance and also writes the answers to a report. The second
 * creates an instance of its own for each mode, runs a stereo signal and then a mono one through
 * it, and compares the last output with its input.
 */
#include "ExpectedPlugin.h"
#include "ModuleChecks.h"

#include <algorithm>
#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

void checkProcessingAnswers (CheckLog& log, PluginInstance& instance, std::ostream& report)
{
    auto& processor = instance.getProcessor();
    const auto tail = processor.getTailSamples();
    const auto latency = processor.getLatencySamples();
    const auto single = processor.canProcessSampleSize (kSample32);
    const auto doublePrecision = processor.canProcessSampleSize (kSample64);

    log.expectEqual (tail, static_cast<uint32> (kNoTail), "no tail");
    log.expectEqual (latency, 0u, "no latency reported");
    log.expectEqual (single, kResultTrue, "32-bit processing");
    log.expect (doublePrecision != kResultTrue, "no 64-bit processing");

    report << "processing tail=" << tail << " latency=" << latency << " sample32=" << single
           << " sample64=" << doublePrecision << '\n';
}

// With a mono input the right output is the VST3 client's own scratch channel, which a stereo run before leaves
// full of audio; it must come back silent with the effect on, with the footswitch off and with the host's Bypass.
void checkMonoInputProcessing (CheckLog& log, IPluginFactory& factory, IHostApplication& host)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    // The stereo run is 2048 samples long and the mono run 10240, about 0.21 seconds.
    const auto stereoRun = StereoSignal::testSines (4 * blockSize, sampleRate);
    const auto input = StereoSignal::testSines (20 * blockSize, sampleRate);

    const struct { const char* name; std::vector<PluginInstance::ParameterChange> changes; bool passesInput; } modes[] {
        { "effect on", {}, false },
        { "footswitch off", { { ExpectedPlugin::hostIdentifierOf ("pluginEnabled"), 0.0 } }, true },
        { "host bypass", { { ExpectedPlugin::bypassHostIdentifier, 1.0 } }, true },
    };

    for (const auto& mode : modes)
    {
        const auto what = std::string ("mono input, ") + mode.name + ": ";
        // A new instance for each mode keeps one mode's parameter changes out of the next.
        PluginInstance instance (factory, ExpectedPlugin::componentClassId, host);
        log.expect (instance.isReady(), what + "instance set up");

        if (! instance.isReady())
            continue;

        // Both runs must use the same instance, or there would be no earlier audio to leak into
        // the right channel.
        instance.process (stereoRun, blockSize, sampleRate, {});
        const auto output = instance.process (input, blockSize, sampleRate, mode.changes, SpeakerArr::kMono);

        // An exact comparison: a NaN counts as not silent, while negative zero passes.
        const auto nonZero = std::count_if (output.right.begin(), output.right.end(), [] (float sample) { return sample != 0.0f; });
        log.expectEqual (nonZero, 0, what + "right output samples that are not silence");

        float leftChange = 0.0f;

        for (size_t i = 0; i < input.size(); ++i)
            leftChange = std::max (leftChange, std::abs (output.left[i] - input.left[i]));

        // Needed beside the difference above, because std::max keeps its first argument when the
        // second is NaN, so a NaN sample would not show there.
        log.expect (std::all_of (output.left.begin(), output.left.end(), [] (float sample) { return std::isfinite (sample); }),
                    what + "left output finite");
        // Passing through means no sample differs at all; for the effect, one sample that is off
        // by more than 0.01 is enough.
        log.expect (mode.passesInput ? leftChange == 0.0f : leftChange > 0.01f,
                    what + (mode.passesInput ? "left output is the input" : "left output carries the effect"));
    }
}
