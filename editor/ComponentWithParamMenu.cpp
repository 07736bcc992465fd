#include "editor/ComponentWithParamMenu.h"

ComponentWithParamMenu::ComponentWithParamMenu (juce::AudioProcessorEditor& editorToAsk,
                                                juce::RangedAudioParameter& boundParameter)
    : editor (editorToAsk),
      parameter (boundParameter)
{
}

ComponentWithParamMenu::~ComponentWithParamMenu() = default;

void ComponentWithParamMenu::mouseUp (const juce::MouseEvent& event)
{
    // On a release JUCE still reports the buttons that were down, so this is a right-button release.
    if (! event.mods.isRightButtonDown())
        return;

    // The host context exists only while a host shows the editor, so it is asked for at the click.
    auto* hostContext = editor.getHostContext();

    if (hostContext == nullptr)
        return;

    const auto hostMenu = hostContext->getContextMenuForParameter (&parameter);

    if (hostMenu == nullptr)
        return;

    hostMenu->getEquivalentPopupMenu().showMenuAsync (juce::PopupMenu::Options()
                                                          .withTargetComponent (this)
                                                          .withMousePosition());
}
