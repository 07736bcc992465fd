#pragma once

#include "editor/ComponentWithParamMenu.h"
#include "editor/FilmstripToggleButton.h"

// The footswitch as a member of the parameter-bound family, so a right-button release over it opens the
// host's menu for its parameter.
class AttachedFilmstripToggle : public ComponentWithParamMenu
{
public:
    AttachedFilmstripToggle (juce::AudioProcessorEditor& editorToAsk, juce::RangedAudioParameter& switchParameter,
                             std::function<void (bool)>&& callback);
    ~AttachedFilmstripToggle() override;

    void setImage (juce::Image image);

    void resized() override;

private:
    FilmstripToggleButton button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttachedFilmstripToggle)
};
