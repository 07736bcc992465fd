/*
 * Stores one parameter's points in the order they were added and returns them by index. Nothing is
 * sorted, so callers must add points by rising sample offset, as VST3 expects.
 */
#include "ParameterValueQueue.h"

using namespace Steinberg;

tresult PLUGIN_API ParameterValueQueue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    if (index < 0 || index >= getPointCount())
        return kInvalidArgument;

    sampleOffset = points[static_cast<size_t> (index)].first;
    value = points[static_cast<size_t> (index)].second;
    return kResultOk;
}

tresult PLUGIN_API ParameterValueQueue::addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index)
{
    // The count before the insertion is the new point's index: 0 for the first.
    index = getPointCount();
    points.emplace_back (sampleOffset, value);
    return kResultOk;
}

tresult PLUGIN_API ParameterValueQueue::queryInterface (const TUID iid, void** obj)
{
    QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IParamValueQueue)
    QUERY_INTERFACE (iid, obj, Vst::IParamValueQueue::iid, Vst::IParamValueQueue)
    *obj = nullptr;
    return kNoInterface;
}
