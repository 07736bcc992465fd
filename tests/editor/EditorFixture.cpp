/*
 * Opens and closes the editor for the tests, plays host automation and swaps embedded pictures.
 */
#include "EditorFixture.h"

#include "support/ProcessorHarness.h"

#include <thread>

EditorFixture::~EditorFixture()
{
    closeEditor();
}

TheQuorvelEditor& EditorFixture::openEditor()
{
    closeEditor();
    editor.reset (processor.createEditorIfNeeded());
    auto* window = dynamic_cast<TheQuorvelEditor*> (editor.get());

    if (window == nullptr)
        throw std::runtime_error ("the processor opened no TheQuorvelEditor");

    return *window;
}

void EditorFixture::closeEditor()
{
    // The processor must hear of the editor's end while the editor still exists, so this precedes
    // the reset.
    if (editor != nullptr)
        processor.editorBeingDeleted (editor.get());

    editor.reset();
}

void EditorFixture::automatePluginEnabled (bool on)
{
    std::thread host ([this, on] { processor.getParameterSet().main.pluginEnabled->setValueNotifyingHost (on ? 1.0f : 0.0f); });
    // Joined before the messages are flushed, so the change has been made by then.
    host.join();
    ProcessorHarness::flushMessages (100);
}

UndecodablePicture::UndecodablePicture (const char*& resourceToReplace, int size)
    : resource (resourceToReplace), original (resourceToReplace), garbage ((size_t) size, true)
{
    resource = garbage.get();
}

UndecodablePicture::~UndecodablePicture()
{
    // Restored before the garbage member is freed, so the resource pointer never dangles.
    resource = original;
}
