/*
 * Brings up a VST3 component with its edit controller, carries state between them and runs audio
 * through the pair. The constructor stops at the first step that fails and leaves ready false,
 * while two flags record which half was initialised, so that the destructor terminates just that.
 * State travels as plain bytes through memory streams, to the component first and then to the
 * controller. Each process call is a complete cycle of setting up, activating, processing and
 * deactivating.
 */
#include "PluginInstance.h"

#include "ParameterChanges.h"

#include <pluginterfaces/vst/ivstprocesscontext.h>
#include <public.sdk/source/common/memorystream.h>

#include <algorithm>

using namespace Steinberg;

namespace
{
    template <typename Interface>
    IPtr<Interface> createInstance (IPluginFactory& factory, const TUID classId)
    {
        Interface* object = nullptr;

        if (factory.createInstance (classId, Interface::iid, reinterpret_cast<void**> (&object)) != kResultOk)
            return nullptr;

        // The factory hands over an object that already carries one reference; owned adopts it
        // without adding another.
        return owned (object);
    }

    template <typename Interface>
    IPtr<Interface> queryInterface (FUnknown* object)
    {
        Interface* result = nullptr;

        if (object == nullptr || object->queryInterface (Interface::iid, reinterpret_cast<void**> (&result)) != kResultOk)
            return nullptr;

        return owned (result);
    }
}

PluginInstance::PluginInstance (IPluginFactory& factory, const TUID componentClassId, Vst::IHostApplication& host)
{
    component = createInstance<Vst::IComponent> (factory, componentClassId);

    if (component == nullptr || component->initialize (&host) != kResultOk)
        return;

    // Set as soon as initialize succeeds, so that terminate is still called when a later step
    // fails.
    componentInitialised = true;
    processor = queryInterface<Vst::IAudioProcessor> (component);

    TUID controllerClassId {};

    if (processor == nullptr || component->getControllerClassId (controllerClassId) != kResultOk)
        return;

    controller = createInstance<Vst::IEditController> (factory, controllerClassId);

    if (controller == nullptr || controller->initialize (&host) != kResultOk)
        return;

    controllerInitialised = true;
    componentConnection = queryInterface<Vst::IConnectionPoint> (component);
    controllerConnection = queryInterface<Vst::IConnectionPoint> (controller);

    // Each side is given the other, since a connection point only learns of the peer passed to its
    // own connect.
    if (componentConnection == nullptr || controllerConnection == nullptr
        || componentConnection->connect (controllerConnection) != kResultOk
        || controllerConnection->connect (componentConnection) != kResultOk)
        return;

    controller->setComponentHandler (&componentHandler);
    // An empty state counts as a failure here, so a component whose getState fails never becomes
    // ready.
    ready = tellController (saveState());
}

PluginInstance::~PluginInstance()
{
    // The handler is a member of this object, so the controller has to let go of it before the
    // members are destroyed.
    if (controller != nullptr)
        controller->setComponentHandler (nullptr);

    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->disconnect (controllerConnection);
        controllerConnection->disconnect (componentConnection);
    }

    // Both halves are terminated while the smart pointers still hold them; the references go after
    // this body, with the members.
    if (controllerInitialised)
        controller->terminate();

    if (componentInitialised)
        component->terminate();
}

std::vector<char> PluginInstance::saveState()
{
    // The raw pointer is kept because getData and getSize belong to MemoryStream, not to IBStream.
    // The new stream starts with one reference, which owner takes over.
    auto* stream = new MemoryStream();
    IPtr<IBStream> owner = owned (stream);

    if (component->getState (stream) != kResultOk)
        return {};

    // Copies the bytes out before owner releases the stream and its memory with it.
    return { stream->getData(), stream->getData() + stream->getSize() };
}

bool PluginInstance::restoreState (const std::vector<char>& state)
{
    // A stream built on existing memory uses it in place and wants it writable. The copy spares
    // the caller's state and, being declared before owner, outlives the stream.
    auto copy = state;
    auto* stream = new MemoryStream (copy.data(), static_cast<TSize> (copy.size()));
    IPtr<IBStream> owner = owned (stream);

    // The controller hears of the state only if the component accepted it.
    return component->setState (stream) == kResultOk && tellController (state);
}

bool PluginInstance::tellController (const std::vector<char>& componentState)
{
    auto copy = componentState;
    auto* stream = new MemoryStream (copy.data(), static_cast<TSize> (copy.size()));
    IPtr<IBStream> owner = owned (stream);

    // Hosts pass the state on whatever the controller answers: JUCE's answers kNotImplemented after
    // taking it over.
    controller->setComponentState (stream);
    return ! componentState.empty();
}

bool PluginInstance::setLayout (Vst::SpeakerArrangement input, Vst::SpeakerArrangement output)
{
    return processor->setBusArrangements (&input, 1, &output, 1) == kResultTrue;
}

StereoSignal PluginInstance::process (const StereoSignal& input, int blockSize, double sampleRate,
                                      const std::vector<ParameterChange>& changesAtStart,
                                      Vst::SpeakerArrangement inputArrangement)
{
    // Starts silent and as long as the left input channel; the right one must be at least that
    // long.
    StereoSignal output { std::vector<float> (input.size()), std::vector<float> (input.size()) };

    // VST3 expects bus arrangements and the processing setup while the component is inactive, so
    // all of this comes before setActive.
    setLayout (inputArrangement, Vst::SpeakerArr::kStereo);
    component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
    component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, sampleRate };
    processor->setupProcessing (setup);
    component->setActive (true);
    processor->setProcessing (true);

    // Zero-initialised, so the project time starts at sample 0 and then advances by the length of
    // each block.
    Vst::ProcessContext context {};
    context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid;
    context.sampleRate = sampleRate;
    context.tempo = 120.0;

    for (size_t start = 0; start < input.size(); start += static_cast<size_t> (blockSize))
    {
        // The last block may be shorter: 1000 samples in blocks of 512 run as 512 and 488. The
        // block size must be positive, or the loop would not advance.
        const auto numSamples = std::min (static_cast<size_t> (blockSize), input.size() - start);
        ParameterChanges inputChanges, outputChanges;

        if (start == 0)
            for (const auto& change : changesAtStart)
                inputChanges.add (change.id, 0, change.normalisedValue);

        // The bus takes non-const pointers, so the processor works on copies and cannot alter the
        // caller's signal. Output goes straight to its place in the result.
        std::vector<float> inLeft (input.left.begin() + static_cast<std::ptrdiff_t> (start),
                                   input.left.begin() + static_cast<std::ptrdiff_t> (start + numSamples));
        std::vector<float> inRight (input.right.begin() + static_cast<std::ptrdiff_t> (start),
                                    input.right.begin() + static_cast<std::ptrdiff_t> (start + numSamples));
        float* inChannels[] { inLeft.data(), inRight.data() };
        float* outChannels[] { output.left.data() + start, output.right.data() + start };

        Vst::AudioBusBuffers inBus, outBus;
        // For a mono arrangement this is 1, and the second input pointer is then beyond the
        // announced channels.
        inBus.numChannels = Vst::SpeakerArr::getChannelCount (inputArrangement);
        outBus.numChannels = 2;
        inBus.channelBuffers32 = inChannels;
        outBus.channelBuffers32 = outChannels;

        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = static_cast<int32> (numSamples);
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
        data.inputParameterChanges = &inputChanges;
        data.outputParameterChanges = &outputChanges;
        data.processContext = &context;

        processor->process (data);
        context.projectTimeSamples += static_cast<Vst::TSamples> (numSamples);
    }

    processor->setProcessing (false);
    component->setActive (false);
    return output;
}
