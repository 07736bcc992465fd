/*
 * Opens a fixed-size top-level window, keeps its messages flowing and copies its client area into
 * a Picture. Callers give client sizes; frameFor turns them into outer sizes for both creation and
 * resizing. The handle is shared by the methods, while dispatchMessages is static and serves the
 * calling thread's windows. It has to run on the thread that created the window, since Windows
 * queues messages per thread.
 */
#include "HostWindow.h"

namespace
{
    constexpr auto windowClassName = L"QuorvelModuleHostWindow";
    constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

    // Runs for each HostWindow. A repeated registration fails because the class already exists,
    // and the result is ignored, so creation goes on with the first one.
    void registerWindowClass()
    {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof (windowClass);
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.hCursor = LoadCursorW (nullptr, reinterpret_cast<LPCWSTR> (IDC_ARROW));
        windowClass.hbrBackground = static_cast<HBRUSH> (GetStockObject (BLACK_BRUSH));
        windowClass.lpszClassName = windowClassName;
        RegisterClassExW (&windowClass);
    }

    RECT frameFor (int clientWidth, int clientHeight)
    {
        RECT frame { 0, 0, clientWidth, clientHeight };
        // Left and top go negative here: with an 8-pixel border, a width of 400 gives left -8 and
        // right 408, hence the outer width is right minus left, 416.
        AdjustWindowRectEx (&frame, windowStyle, FALSE, 0);
        return frame;
    }
}

HostWindow::HostWindow (const wchar_t* title, int clientWidth, int clientHeight)
{
    registerWindowClass();
    const auto frame = frameFor (clientWidth, clientHeight);
    handle = CreateWindowExW (0, windowClassName, title, windowStyle, 20, 20,
                              frame.right - frame.left, frame.bottom - frame.top,
                              nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
}

HostWindow::~HostWindow()
{
    if (handle != nullptr)
        DestroyWindow (handle);

    // One pass without waiting, which dispatches what the destruction left in the queue.
    dispatchMessages (0);
}

void HostWindow::show()
{
    ShowWindow (handle, SW_SHOWNORMAL);
    SetForegroundWindow (handle);
    UpdateWindow (handle);
}

bool HostWindow::setClientSize (int clientWidth, int clientHeight)
{
    const auto frame = frameFor (clientWidth, clientHeight);
    return SetWindowPos (handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

SIZE HostWindow::getClientSize() const
{
    RECT client {};
    GetClientRect (handle, &client);
    return { client.right - client.left, client.bottom - client.top };
}

HWND HostWindow::getChild() const
{
    return GetWindow (handle, GW_CHILD);
}

Picture HostWindow::capture() const
{
    const auto size = getClientSize();
    Picture picture { static_cast<int> (size.cx), static_cast<int> (size.cy), {} };

    BITMAPINFO format {};
    format.bmiHeader.biSize = sizeof (format.bmiHeader);
    format.bmiHeader.biWidth = size.cx;
    format.bmiHeader.biHeight = -size.cy; // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;

    const auto windowContext = GetDC (handle);
    const auto memoryContext = CreateCompatibleDC (windowContext);
    void* bits = nullptr;
    const auto bitmap = CreateDIBSection (windowContext, &format, DIB_RGB_COLORS, &bits, nullptr, 0);

    if (bitmap != nullptr)
    {
        const auto previous = SelectObject (memoryContext, bitmap);

        if (BitBlt (memoryContext, 0, 0, size.cx, size.cy, windowContext, 0, 0, SRCCOPY | CAPTUREBLT))
        {
            // GDI may batch drawing calls, so the copy must be flushed before the bitmap's memory
            // is read directly.
            GdiFlush();
            const auto* pixel = static_cast<const BYTE*> (bits);
            const auto numPixels = static_cast<size_t> (size.cx) * static_cast<size_t> (size.cy);
            picture.rgb.reserve (numPixels * 3);

            // Each pixel is four bytes in the order blue, green, red, unused, so 10 20 30 0 is
            // stored as 30 20 10. Rows need no padding at 32 bits. If the copy fails, the picture
            // keeps its size but has no pixels.
            for (size_t i = 0; i < numPixels; ++i, pixel += 4)
                picture.rgb.insert (picture.rgb.end(), { pixel[2], pixel[1], pixel[0] });
        }

        // A bitmap can't be deleted while it is selected into a device context.
        SelectObject (memoryContext, previous);
        DeleteObject (bitmap);
    }

    DeleteDC (memoryContext);
    ReleaseDC (handle, windowContext);
    return picture;
}

void HostWindow::dispatchMessages (int milliseconds)
{
    const auto end = GetTickCount64() + static_cast<ULONGLONG> (milliseconds);

    // The body runs at least once, so 0 milliseconds still empties the queue. The wait ends on new
    // input or after 10 ms, which keeps the end time checked without a busy loop.
    do
    {
        MSG message;

        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }

        if (GetTickCount64() < end)
            MsgWaitForMultipleObjects (0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    while (GetTickCount64() < end);
}
