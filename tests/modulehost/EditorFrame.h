#pragma once

#include "HostWindow.h"

#include <pluginterfaces/gui/iplugview.h>

// The host side of an attached view: resizes the host window when the view asks, then tells the view its
// new size, as hosts do.
class EditorFrame : public Steinberg::IPlugFrame
{
public:
    explicit EditorFrame (HostWindow& windowToResize) : window (windowToResize) {}

    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;

    // Owned by the host, never by the plug-in.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    HostWindow& window;
};
