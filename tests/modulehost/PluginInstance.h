#pragma once

#include "ComponentHandler.h"
#include "StereoSignal.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <utility>
#include <vector>

// One instance of the plug-in as a host sets it up: the processor component and its edit controller,
// both initialised with the host's context and connected to each other, the controller told the
// component's state. Everything is released again on destruction.
class PluginInstance
{
public:
    struct ParameterChange
    {
        Steinberg::Vst::ParamID id;
        Steinberg::Vst::ParamValue normalisedValue;
    };

    PluginInstance (Steinberg::IPluginFactory& factory, const Steinberg::TUID componentClassId,
                    Steinberg::Vst::IHostApplication& host);
    ~PluginInstance();

    PluginInstance (const PluginInstance&) = delete;
    PluginInstance& operator= (const PluginInstance&) = delete;

    // False when a part is missing or refused to initialise or connect; nothing else may then be called.
    bool isReady() const { return ready; }

    Steinberg::Vst::IComponent& getComponent() const { return *component; }
    Steinberg::Vst::IAudioProcessor& getProcessor() const { return *processor; }
    Steinberg::Vst::IEditController& getController() const { return *controller; }

    std::vector<char> saveState();
    bool restoreState (const std::vector<char>& state);

    bool setLayout (Steinberg::Vst::SpeakerArrangement input, Steinberg::Vst::SpeakerArrangement output);

    // Activates the instance with a stereo output (and a stereo input, or a mono one given the left channel),
    // runs the signal through it in blocks, the changes arriving with the first block, and deactivates it again.
    StereoSignal process (const StereoSignal& input, int blockSize, double sampleRate,
                          const std::vector<ParameterChange>& changesAtStart,
                          Steinberg::Vst::SpeakerArrangement inputArrangement = Steinberg::Vst::SpeakerArr::kStereo);

private:
    bool tellController (const std::vector<char>& componentState);

    ComponentHandler componentHandler;
    Steinberg::IPtr<Steinberg::Vst::IComponent> component;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processor;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controller;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentConnection, controllerConnection;
    bool componentInitialised = false, controllerInitialised = false;
    bool ready = false;
};
