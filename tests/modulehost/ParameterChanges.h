/*
 * Declares the host's side of the VST3 parameter change list. The object owns its queues and hands
 * out plain pointers, which stay valid only as long as it lives.
 */
#pragma once

#include "ParameterValueQueue.h"

#include <memory>
#include <vector>

// The parameter changes of one processed block, one queue per parameter.
class ParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
    void add (Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value);

    Steinberg::int32 PLUGIN_API getParameterCount() override { return static_cast<Steinberg::int32> (queues.size()); }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
                                                                  Steinberg::int32& index) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    // Owned by the host, never by the plug-in.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    // Held by pointer so that a queue's address, already given to a caller, survives when the
    // vector grows and moves its elements.
    std::vector<std::unique_ptr<ParameterValueQueue>> queues;
};
