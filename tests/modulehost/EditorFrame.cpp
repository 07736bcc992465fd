/*
 * Carries out a view's resize request on the host window and answers queries for the frame's
 * interfaces.
 */
#include "EditorFrame.h"

using namespace Steinberg;

// The SDK's hosting sources leave these two interface identifiers to the host.
namespace Steinberg
{
    DEF_CLASS_IID (IPlugView)
    DEF_CLASS_IID (IPlugFrame)
}

tresult PLUGIN_API EditorFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
    // The null tests come first because the size is read in the same condition; the view hears
    // nothing of a resize that failed.
    if (view == nullptr || newSize == nullptr || ! window.setClientSize (newSize->getWidth(), newSize->getHeight()))
        return kResultFalse;

    return view->onSize (newSize);
}

tresult PLUGIN_API EditorFrame::queryInterface (const TUID iid, void** obj)
{
    QUERY_INTERFACE (iid, obj, FUnknown::iid, IPlugFrame)
    QUERY_INTERFACE (iid, obj, IPlugFrame::iid, IPlugFrame)
    *obj = nullptr;
    return kNoInterface;
}
