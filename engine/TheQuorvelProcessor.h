#pragma once

#include "engine/EffectChain.h"
#include "engine/ParameterSet.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

// The engine: trims, global dry/wet blend, the effect chain, level metering and saved state. It has no window.
class TheQuorvelProcessor : public juce::AudioProcessor,
                            private juce::ValueTree::Listener,
                            private juce::AudioProcessorParameter::Listener
{
public:
    TheQuorvelProcessor();
    explicit TheQuorvelProcessor (juce::AudioProcessorValueTreeState::ParameterLayout layout);

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midiMessages) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    void reset() override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Level readings in dB for the window: direction 0 is the input, 1 the output.
    float getRmsLevelLeft (int direction) const;
    float getRmsLevelRight (int direction) const;
    float getPeakLevel (int direction) const;

    ParameterSet& getParameterSet();

    // The section panel last chosen in the window; message thread only, not saved.
    int selectedSection = 0;

private:
    friend struct TheQuorvelProcessorInspector;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    void updateParameters();
    void processPiece (juce::AudioBuffer<float>& buffer);
    void measureLevels (const juce::AudioBuffer<float>& buffer, int direction);
    void publishLevels();

    // The six level smoothers in the order they advance: input RMS left and right, output RMS left and right,
    // input peak, output peak.
    std::array<juce::LinearSmoothedValue<float>*, 6> levelSmoothers();
    float limitCutoff (float frequency) const;

    ParameterSet parameters;
    juce::AudioProcessorValueTreeState apvts;
    juce::dsp::Gain<float> uiInputGain;
    juce::dsp::DryWetMixer<float> dryWetMixer { 0 };
    juce::dsp::Gain<float> uiOutputGain;
    EffectChain chain;
    juce::LinearSmoothedValue<float> rmsLevels[2][2];
    juce::LinearSmoothedValue<float> peakLevels[2];
    std::atomic<float> publishedRmsLevels[2][2] { { 0.0f, 0.0f }, { 0.0f, 0.0f } };
    std::atomic<float> publishedPeakLevels[2] { 0.0f, 0.0f };
    std::atomic<bool> needsUpdate { true };
    double preparedSampleRate = 0.0;
    int preparedBlockSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TheQuorvelProcessor)
};
