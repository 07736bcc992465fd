// A VST3 host that loads The Quorvel's module as a host on this platform does and checks what a host meets:
// the entry points, the factory and both classes, the version resource (Windows), buses and layouts, the
// parameters, the processing of a sine and the saved state. It writes its answers, the processed signals and
// a saved state to files, so that the modules of two platforms can be compared with each other. On Windows
// it also opens the editor view in a window of its own.
//
//   check   BUNDLE OUTPUT_FOLDER          checks the module; writes report.txt, default.f32 and session.state
//   restore BUNDLE STATE OUTPUT_SIGNAL    restores a saved state, checks it and processes the sine with it
//   compare SIGNAL SIGNAL                 checks that two processed signals are equal within float rounding
//   editor  BUNDLE SCREENSHOT             opens and closes the editor view; writes a PNG of it (Windows)

#include "ExpectedPlugin.h"
#include "ModuleChecks.h"
#include "PluginModule.h"

#include <public.sdk/source/vst/hosting/hostclasses.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

using namespace Steinberg;

namespace
{
    // These three values are shared by check and restore, so that their output signals can be
    // compared sample by sample. 24000 samples at 48000 Hz last half a second. They don't divide
    // evenly into blocks: 46 blocks of 512 make 23552 samples and leave 448.
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int numSamples = 24000;

    // Both modules run the same float arithmetic; only the C library's tanh, pow and the like may round
    // their last bit differently on the two platforms.
    constexpr float signalTolerance = 1.0e-5f;

    // Logs every loading step but decides by the factory alone: a missing entry point or a failed
    // entry call is recorded as a failure and the remaining checks still run. Callers dereference
    // the factory only after this returned true.
    bool loadModule (CheckLog& log, const PluginModule& module)
    {
        log.expect (module.isLoaded(), "module " + module.getBinaryPath() + " loads");

        for (const auto& name : module.getMissingEntryPoints())
            log.expect (false, "module exports " + name);

        log.expect (module.hasEntered(), "module entry point succeeds");
        log.expect (module.getFactory() != nullptr, "module hands out its factory");
        return module.getFactory() != nullptr;
    }

    // Binary mode keeps Windows from expanding newline bytes in the data. If the file can't be
    // opened, the write does nothing and the result is false.
    bool writeFile (const std::string& path, const std::vector<char>& bytes)
    {
        std::ofstream file (path, std::ios::binary);
        file.write (bytes.data(), static_cast<std::streamsize> (bytes.size()));
        return static_cast<bool> (file);
    }

    // A file that can't be opened gives an empty vector, which hasStateMagic then turns down.
    std::vector<char> readFile (const std::string& path)
    {
        std::ifstream file (path, std::ios::binary);
        return { std::istreambuf_iterator<char> (file), std::istreambuf_iterator<char>() };
    }

    bool hasStateMagic (const std::vector<char>& state)
    {
        // The size is tested first, so the four characters are there to read. Eight bytes are
        // still too few, even with the right start; nine are enough.
        return state.size() > 8 && std::string (state.data(), 4) == "VC2!";
    }

    // Uses a new instance for each group of checks, so that layouts and parameter values set in
    // one can't colour the next. A failed setup is logged and skips only that group. The result of
    // log.finish becomes the exit code of the program.
    int check (const std::string& bundle, const std::string& outputFolder)
    {
        CheckLog log;
        PluginModule module (bundle);

        if (loadModule (log, module))
        {
            // Binary mode gives the same line endings on both platforms, which a comparison of the
            // reports relies on.
            std::ofstream report (outputFolder + "/report.txt", std::ios::binary);
            auto& factory = *module.getFactory();
            checkFactory (log, factory, report);

           #ifdef _WIN32
            // Its findings go to the log only, which keeps the report free of lines that exist on
            // one platform alone.
            checkVersionResource (log, module.getBinaryPath());
           #endif

            // Declared ahead of the instances that are given it, so it outlives them.
            Vst::HostApplication host;
            const auto input = StereoSignal::testSines (numSamples, sampleRate);

            {
                // The braces around this and the following instances end their lives before
                // module.leave() is called. An instance still alive then would run its destructor
                // against a module that has already shut down.
                PluginInstance instance (factory, ExpectedPlugin::componentClassId, host);
                log.expect (instance.isReady(), "instance for buses and parameters set up");

                if (instance.isReady())
                {
                    checkBusesAndLayouts (log, instance, report);
                    checkProcessingAnswers (log, instance, report);
                    checkParameters (log, instance, report);
                }
            }

            {
                PluginInstance instance (factory, ExpectedPlugin::componentClassId, host);
                log.expect (instance.isReady(), "instance for the default sound set up");

                if (instance.isReady())
                    log.expect (instance.process (input, blockSize, sampleRate, {}).write (outputFolder + "/default.f32"),
                                "default sound written");
            }

            {
                PluginInstance instance (factory, ExpectedPlugin::componentClassId, host);
                log.expect (instance.isReady(), "instance for the host bypass set up");

                if (instance.isReady())
                {
                    const auto output = instance.process (input, blockSize, sampleRate,
                                                          { { ExpectedPlugin::bypassHostIdentifier, 1.0 } });
                    // Compared exactly, without signalTolerance: a bypass must copy samples, not
                    // recompute them.
                    log.expect (output.left == input.left && output.right == input.right,
                                "the host bypass passes the input through unchanged");
                }
            }

            checkMonoInputProcessing (log, factory, host);

            {
                PluginInstance instance (factory, ExpectedPlugin::componentClassId, host);
                log.expect (instance.isReady(), "instance for a session set up");

                if (instance.isReady())
                {
                    // The output is dropped on purpose. The run is there to deliver the session's
                    // parameter changes to the plug-in, so it has to come before saveState.
                    instance.process (input, blockSize, sampleRate, sessionChanges());
                    const auto state = instance.saveState();
                    log.expect (hasStateMagic (state), "session state saved as a binary XML block");
                    log.expect (writeFile (outputFolder + "/session.state", state), "session state written");
                }
            }

            log.expect (module.leave(), "module exit point succeeds");
        }

        return log.finish ("module check of " + bundle);
    }

    // Expects a state saved with the changes from sessionChanges, such as the session.state that
    // check writes, because checkSessionSettings compares against the same settings. A state that
    // can't be read is logged, and restoring is still tried, which adds further failures to the
    // log.
    int restore (const std::string& bundle, const std::string& statePath, const std::string& outputSignal)
    {
        CheckLog log;
        PluginModule module (bundle);

        if (loadModule (log, module))
        {
            const auto state = readFile (statePath);
            log.expect (hasStateMagic (state), "saved state " + statePath + " read");

            Vst::HostApplication host;
            PluginInstance instance (*module.getFactory(), ExpectedPlugin::componentClassId, host);
            log.expect (instance.isReady(), "instance set up");

            if (instance.isReady())
            {
                log.expect (instance.restoreState (state), "saved state restored");
                checkSessionSettings (log, instance);
                // Saved again before any processing, so the bytes reflect the restored state and
                // nothing a run might add.
                log.expect (instance.saveState() == state, "saving the restored state gives the same bytes");

                const auto input = StereoSignal::testSines (numSamples, sampleRate);
                // Passes no changes: what is heard comes from the restored state alone.
                log.expect (instance.process (input, blockSize, sampleRate, {}).write (outputSignal), "restored sound written");
            }
        }

        return log.finish ("state restore into " + bundle);
    }

   #ifdef _WIN32
    int openEditor (const std::string& bundle, const std::string& screenshotPath)
    {
        CheckLog log;
        PluginModule module (bundle);

        if (loadModule (log, module))
        {
            Vst::HostApplication host;

            {
                PluginInstance instance (*module.getFactory(), ExpectedPlugin::componentClassId, host);
                log.expect (instance.isReady(), "instance for the editor set up");

                if (instance.isReady())
                    checkEditorView (log, instance, screenshotPath);
            }

            log.expect (module.leave(), "module exit point succeeds");
        }

        return log.finish ("editor of " + bundle);
    }
   #endif

    // Sums in double so that thousands of small squares don't lose precision. An empty signal is
    // divided by 1 instead of 0 and gives 0. For 0.5 and -0.5 the sum is 0.5, the mean 0.25 and
    // the result 0.5.
    float rmsOf (const std::vector<float>& samples)
    {
        double sum = 0.0;

        for (const auto sample : samples)
            sum += static_cast<double> (sample) * sample;

        return static_cast<float> (std::sqrt (sum / static_cast<double> (std::max<size_t> (samples.size(), 1))));
    }

    // Continues after a failed read or a length mismatch, so one run shows every failed check.
    int compare (const std::string& firstPath, const std::string& secondPath)
    {
        CheckLog log;
        StereoSignal first, second;
        log.expect (StereoSignal::read (firstPath, first), firstPath + " read");
        log.expect (StereoSignal::read (secondPath, second), secondPath + " read");
        log.expectEqual (first.size(), second.size(), "same length");
        // Equal lengths alone would let two signals cut short in the same way pass.
        log.expectEqual (first.size(), static_cast<size_t> (numSamples), "whole signal");

        // Two silent signals would also be equal, so each channel must have an RMS level above
        // 0.01.
        for (const auto* signal : { &first, &second })
            log.expect (rmsOf (signal->left) > 0.01f && rmsOf (signal->right) > 0.01f, "a sound on both channels");

        float largestDifference = 0.0f;
        bool allFinite = true;

        // Stops at the shorter signal, which keeps the index valid in both when the lengths
        // differ.
        for (size_t i = 0; i < std::min (first.size(), second.size()); ++i)
        {
            for (const auto difference : { first.left[i] - second.left[i], first.right[i] - second.right[i] })
            {
                // Tracked separately because std::max keeps its first argument when the second is
                // not a number, so such a sample would leave largestDifference unchanged. Two
                // equal infinities are caught too, as their difference is not a number.
                allFinite = allFinite && std::isfinite (difference);
                largestDifference = std::max (largestDifference, std::abs (difference));
            }
        }

        std::cout << "largest difference " << largestDifference << '\n';
        log.expect (allFinite, "every sample a finite number");
        // A largest difference of 0.000005 passes, one of 0.00002 fails.
        log.expect (largestDifference <= signalTolerance, "equal within float rounding");
        return log.finish ("comparison of " + firstPath + " with " + secondPath);
    }
}

int main (int argc, char** argv)
{
    // Leaves out the program name, so the sizes tested below count the command word and its
    // operands: check with a bundle and a folder makes 3.
    const std::vector<std::string> arguments (argv + 1, argv + argc);

    if (arguments.size() == 3 && arguments[0] == "check")
        return check (arguments[1], arguments[2]);

    if (arguments.size() == 4 && arguments[0] == "restore")
        return restore (arguments[1], arguments[2], arguments[3]);

    if (arguments.size() == 3 && arguments[0] == "compare")
        return compare (arguments[1], arguments[2]);

   #ifdef _WIN32
    if (arguments.size() == 3 && arguments[0] == "editor")
        return openEditor (arguments[1], arguments[2]);
   #endif

    std::cerr << "usage: " << argv[0] << " check BUNDLE OUTPUT_FOLDER | restore BUNDLE STATE OUTPUT_SIGNAL"
              << " | compare SIGNAL SIGNAL"
             #ifdef _WIN32
              << " | editor BUNDLE SCREENSHOT"
             #endif
              << '\n';
    // Reached for an unknown command as well as for a wrong number of operands; outside Windows
    // that includes editor.
    return 2;
}
