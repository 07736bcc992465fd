#pragma once

#include "Picture.h"

#include <windows.h>

// The host's top-level window that a plug-in view is attached to, sized by its client area. It has no
// resizing border, as the views it shows here have a fixed size.
class HostWindow
{
public:
    HostWindow (const wchar_t* title, int clientWidth, int clientHeight);
    ~HostWindow();

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    HWND getHandle() const { return handle; }
    void show();
    bool setClientSize (int clientWidth, int clientHeight);
    SIZE getClientSize() const;

    // The first child window, which a view creates when attached; null when there is none.
    HWND getChild() const;

    // What the window shows on screen in its client area, children included.
    Picture capture() const;

    // Dispatches the thread's messages (painting, the plug-in's timers) for a while.
    static void dispatchMessages (int milliseconds);

private:
    HWND handle = nullptr;
};
