#include "ModuleChecks.h"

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
