#pragma once

#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <utility>
#include <vector>

// The points of one parameter for one processed block, as a host hands them to the plug-in.
class ParameterValueQueue : public Steinberg::Vst::IParamValueQueue
{
public:
    explicit ParameterValueQueue (Steinberg::Vst::ParamID id) : parameterId (id) {}

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return parameterId; }
    Steinberg::int32 PLUGIN_API getPointCount() override { return static_cast<Steinberg::int32> (points.size()); }
    Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                            Steinberg::Vst::ParamValue& value) override;
    Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                            Steinberg::int32& index) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    // Owned by the host, never by the plug-in.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    Steinberg::Vst::ParamID parameterId;
    std::vector<std::pair<Steinberg::int32, Steinberg::Vst::ParamValue>> points;
};
