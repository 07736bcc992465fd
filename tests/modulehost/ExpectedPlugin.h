/*
 * Holds the values that checks compare the module with, as constants and tables, together with the
 * function that turns an identifier into the number a host sees. The tables are linked by text: a
 * parameter names its group by identifier, and a session setting names its parameter the same way.
 * A change to the plug-in's parameters, names or version has to be repeated here.
 */
#pragma once

#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/vst/vsttypes.h>

#include <cstdint>
#include <string>
#include <vector>

// What a host must find in The Quorvel's module, on every platform.
namespace ExpectedPlugin
{
    inline const std::string vendor = "Corvantis Audio";
    inline const std::string name = "The Quorvel";
    inline const std::string subCategories = "Fx|Distortion";
    inline const std::string version = "1.1.0";
    inline const std::string sdkVersion = "VST 3.7.2";

    // The editor view's fixed size.
    constexpr int editorWidth = 850;
    constexpr int editorHeight = 600;

    constexpr std::uint32_t manufacturerCode = 0x5a6f6c6d; // 'Zolm'
    constexpr std::uint32_t pluginCode = 0x5a6f7675;       // 'Zovu'

    // The two identifiers share three of their four words and differ in the second alone.
    // INLINE_UID stores the words in the byte order of the platform, so the raw bytes are not the
    // same everywhere.
    inline const Steinberg::TUID componentClassId = INLINE_UID (0xABCDEF01, 0x9182FAEB, manufacturerCode, pluginCode);
    inline const Steinberg::TUID controllerClassId = INLINE_UID (0xABCDEF01, 0x1234ABCD, manufacturerCode, pluginCode);

    // The host identifier that JUCE's VST3 client gives a parameter or a group identifier.
    inline Steinberg::Vst::ParamID hostIdentifierOf (const std::string& identifier)
    {
        // Unsigned arithmetic lets a long identifier wrap around without undefined behaviour. For
        // "mix" the steps are 109, 109 * 31 + 105 = 3484 and 3484 * 31 + 120 = 108124.
        std::uint32_t hash = 0;

        for (const auto c : identifier)
            hash = hash * 31 + static_cast<unsigned char> (c);

        // Keeps the result in the lower half of the range, as VST3 reserves identifiers with the
        // top bit set for the host.
        return hash & 0x7fffffffu;
    }

    // A stepCount of 0 means a continuous parameter, 1 a switch with two values, and n a list of n
    // + 1 values.
    struct Parameter
    {
        std::string identifier, group, title, units, defaultText;
        Steinberg::int32 stepCount;
    };

    // Titles are not unique: "Bias" and "Mix" each appear twice, so only the identifier tells two
    // parameters apart.
    inline const std::vector<Parameter> parameters {
        { "pluginEnabled",         "main",       "Enabled",       "",   "On",          1 },
        { "inputGain",             "main",       "Input Hidden",  "dB", "20.00",       0 },
        { "outputGain",            "main",       "Output Hidden", "dB", "-4.00",       0 },
        { "inputGainUi",           "main",       "Input",         "dB", "0.00",        0 },
        { "outputGainUi",          "main",       "Output",        "dB", "0.00",        0 },
        { "mix",                   "main",       "Mix",           "%",  "100",         0 },
        { "biasEnabled",           "bias",       "Bias",          "",   "On",          1 },
        { "bias",                  "bias",       "Bias",          "",   "0.0800000",   0 },
        { "distortionEnabled",     "distortion", "Distortion",    "",   "On",          1 },
        { "distortionType",        "distortion", "Waveshaper",    "",   "std::tanh",   1 },
        { "distortionInGain",      "distortion", "Gain",          "dB", "12.00",       0 },
        { "distortionLowpass",     "distortion", "Post Low-pass", "Hz", "6295.00",     0 },
        { "distortionHighpass",    "distortion", "Pre High-pass", "Hz", "54.00",       0 },
        { "distortionCompGain",    "distortion", "Compensate",    "dB", "-4.00",       0 },
        { "distortionMix",         "distortion", "Mix",           "%",  "60",          0 },
        { "distortionOversampler", "distortion", "Oversampling",  "",   "4X",          5 },
        { "multiBandEnabled",      "multiband",  "Multi-band",    "",   "On",          1 },
        { "multiBandFreq",         "multiband",  "Sep. Freq.",    "Hz", "248.00",      0 },
        { "multiBandLowVolume",    "multiband",  "Low volume",    "dB", "-25.00",      0 },
        { "multiBandHighVolume",   "multiband",  "High volume",   "dB", "2.00",        0 },
        { "ladderEnabled",         "ladder",     "Ladder",        "",   "On",          1 },
        { "ladderMode",            "ladder",     "Mode",          "",   "LP24",        5 },
        { "ladderCutoff",          "ladder",     "Frequency",     "Hz", "5350.00",     0 },
        { "ladderResonance",       "ladder",     "Resonance",     "%",  "0",           0 },
        { "ladderDrive",           "ladder",     "Drive",         "dB", "4.42",        0 },
    };

    struct Group
    {
        std::string identifier, name;
    };

    // "bias" is both a group and a parameter and hashes to 3023545 in both roles; units and
    // parameters are numbered separately, so the two do not clash.
    inline const std::vector<Group> groups {
        { "main", "Main" }, { "bias", "Bias" }, { "distortion", "Distortion" }, { "multiband", "Multi Band" }, { "ladder", "Ladder" },
    };

    inline const std::string bypassTitle = "Bypass";
    // A fixed number, not the hash of a text, so hostIdentifierOf does not produce it from the
    // title. Bypass is also absent from the table above.
    constexpr Steinberg::Vst::ParamID bypassHostIdentifier = 0x62797073; // 'byps'

    // Values that a session sets away from the defaults, as normalised values that every parameter
    // represents exactly or within float rounding.
    struct Setting
    {
        std::string identifier;
        double normalisedValue;
    };

    // Values for stepped parameters fall on a step: with 5 steps, 0.4 is step 2 and 0.6 is step 3,
    // while 0.5 would lie between two steps and be rounded away.
    inline const std::vector<Setting> sessionSettings {
        { "inputGainUi", 0.65 },
        { "mix", 0.8 },
        { "bias", 0.3 },
        { "distortionType", 1.0 },
        { "distortionInGain", 0.6 },
        { "distortionOversampler", 0.4 },
        { "multiBandEnabled", 0.0 },
        { "ladderMode", 0.6 },
        { "ladderCutoff", 0.5 },
        { "ladderResonance", 0.25 },
    };
}
