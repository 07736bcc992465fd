/*
 * Collects a block's parameter changes into queues that the plug-in reads by index. add goes
 * through addParameterData, which finds or creates the queue for a parameter.
 */
#include "ParameterChanges.h"

using namespace Steinberg;

void ParameterChanges::add (Vst::ParamID id, int32 sampleOffset, Vst::ParamValue value)
{
    int32 index = 0;
    // index first receives the queue's position and is then overwritten with the point's; neither
    // is needed here.
    addParameterData (id, index)->addPoint (sampleOffset, value, index);
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    if (index < 0 || index >= getParameterCount())
        return nullptr;

    return queues[static_cast<size_t> (index)].get();
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const Vst::ParamID& id, int32& index)
{
    // Reusing a queue keeps identifiers unique: adding for parameters 7, 7 and 9 gives two queues,
    // the first with two points.
    for (size_t i = 0; i < queues.size(); ++i)
    {
        if (queues[i]->getParameterId() == id)
        {
            index = static_cast<int32> (i);
            return queues[i].get();
        }
    }

    index = getParameterCount();
    queues.push_back (std::make_unique<ParameterValueQueue> (id));
    return queues.back().get();
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID iid, void** obj)
{
    QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IParameterChanges)
    QUERY_INTERFACE (iid, obj, Vst::IParameterChanges::iid, Vst::IParameterChanges)
    *obj = nullptr;
    return kNoInterface;
}
