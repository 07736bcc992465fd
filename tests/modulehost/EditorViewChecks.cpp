/*
 * Takes the plug-in's editor through its whole life in a host window: create, attach, paint,
 * remove and release. checkEditorView controls that order and calls checkAttachedView only while
 * the view is attached; expectSize is used both before and after attaching. Checks only record
 * their outcome, so steps that depend on an earlier one are guarded separately.
 */
#include "EditorFrame.h"
#include "ExpectedPlugin.h"
#include "ModuleChecks.h"

#include <pluginterfaces/base/smartpointer.h>

using namespace Steinberg;

namespace
{
    // Time for the view to paint its window and for the plug-in's timers to run a few times.
    constexpr int paintMilliseconds = 1500;

    // The pedal picture alone has thousands; a window left unpainted or cleared has one or two.
    constexpr size_t fewestColoursOfAPaintedEditor = 1000;

    void expectSize (CheckLog& log, IPlugView& view, const std::string& when)
    {
        // A ViewRect starts out as all zeros, so if getSize fails the width and height checks fail
        // too.
        ViewRect size;
        log.expectEqual (view.getSize (&size), kResultTrue, "the view tells its size " + when);
        log.expectEqual (size.getWidth(), ExpectedPlugin::editorWidth, "view width " + when);
        log.expectEqual (size.getHeight(), ExpectedPlugin::editorHeight, "view height " + when);
    }

    void checkAttachedView (CheckLog& log, IPlugView& view, HostWindow& window, const std::string& screenshotPath)
    {
        window.show();
        // Painting and timers depend on window messages, which are handled only while this call
        // runs.
        HostWindow::dispatchMessages (paintMilliseconds);

        expectSize (log, view, "once attached");

        const auto clientSize = window.getClientSize();
        log.expectEqual (clientSize.cx, ExpectedPlugin::editorWidth, "host window width");
        log.expectEqual (clientSize.cy, ExpectedPlugin::editorHeight, "host window height");

        const auto editorWindow = window.getChild();
        // The null test guards IsWindowVisible, and again the block below.
        log.expect (editorWindow != nullptr && IsWindowVisible (editorWindow), "the view shows its own window");

        if (editorWindow != nullptr)
        {
            RECT editorArea {};
            GetClientRect (editorWindow, &editorArea);
            log.expectEqual (editorArea.right - editorArea.left, ExpectedPlugin::editorWidth, "editor window width");
            log.expectEqual (editorArea.bottom - editorArea.top, ExpectedPlugin::editorHeight, "editor window height");
        }

        const auto screenshot = window.capture();
        log.expect (screenshot.writePng (screenshotPath), "screenshot " + screenshotPath + " written");

        // The size checks would also pass for a blank window; the number of distinct colours tells
        // whether anything was drawn.
        const auto colours = screenshot.countColours();
        std::cout << "screenshot " << screenshot.width << " x " << screenshot.height << ", " << colours << " colours\n";
        log.expect (colours >= fewestColoursOfAPaintedEditor, "the view painted its window");
    }
}

void checkEditorView (CheckLog& log, PluginInstance& instance, const std::string& screenshotPath)
{
    // createView hands over a reference that the caller must release; owned takes it without
    // adding another.
    IPtr<IPlugView> view = owned (instance.getController().createView (Vst::ViewType::kEditor));
    log.expect (view != nullptr, "the controller creates its editor view");

    if (view == nullptr)
        return;

    log.expectEqual (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue, "the view supports HWND");
    log.expectEqual (view->canResize(), kResultFalse, "the view has a fixed size");
    expectSize (log, *view, "before it is attached");

    {
        // This scope makes the window and frame end before the view is released. The frame refers
        // to the window, so it is declared second and destroyed first.
        HostWindow window (L"The Quorvel", ExpectedPlugin::editorWidth, ExpectedPlugin::editorHeight);
        EditorFrame frame (window);
        log.expect (window.getHandle() != nullptr, "host window created");
        log.expectEqual (view->setFrame (&frame), kResultTrue, "the view takes the host frame");

        const auto attached = view->attached (window.getHandle(), kPlatformTypeHWND);
        log.expectEqual (attached, kResultTrue, "the view attaches to the host window");

        // removed is called only for a view that did attach.
        if (attached == kResultTrue)
        {
            checkAttachedView (log, *view, window, screenshotPath);

            log.expectEqual (view->removed(), kResultTrue, "the view is removed from the host window");
            HostWindow::dispatchMessages (100);
            log.expect (window.getChild() == nullptr, "the view's window is gone once removed");
        }

        // The view must let go of the frame, a local object, before the scope ends.
        view->setFrame (nullptr);
    }

    // Gives up the reference held here, then lets messages already posted by the closing view run.
    view = nullptr;
    HostWindow::dispatchMessages (100);
}
