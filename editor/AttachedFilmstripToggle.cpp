/*
 * Wraps the filmstrip button so that it fills a component with the host's parameter menu; image
 * and callback pass straight through to the button.
 */
#include "editor/AttachedFilmstripToggle.h"

AttachedFilmstripToggle::AttachedFilmstripToggle (juce::AudioProcessorEditor& editorToAsk,
                                                  juce::RangedAudioParameter& switchParameter,
                                                  std::function<void (bool)>&& callback)
    : ComponentWithParamMenu (editorToAsk, switchParameter),
      button (switchParameter, std::move (callback))
{
    // The button covers the whole component, so without this listener the base's mouseUp would
    // miss releases over it.
    button.addMouseListener (this, true);
    addAndMakeVisible (button);
}

AttachedFilmstripToggle::~AttachedFilmstripToggle() = default;

void AttachedFilmstripToggle::setImage (juce::Image image)
{
    button.setImage (image);
}

void AttachedFilmstripToggle::resized()
{
    button.setBounds (getLocalBounds());
}
