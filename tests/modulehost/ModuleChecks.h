#pragma once

#include "CheckLog.h"
#include "PluginInstance.h"

#include <ostream>
#include <string>

// Each check compares what the module tells a host with what The Quorvel must tell it, and writes every
// answer to the report, so that the reports of two platforms can be compared line by line.
void checkFactory (CheckLog& log, Steinberg::IPluginFactory& factory, std::ostream& report);
void checkBusesAndLayouts (CheckLog& log, PluginInstance& instance, std::ostream& report);
void checkProcessingAnswers (CheckLog& log, PluginInstance& instance, std::ostream& report);
void checkMonoInputProcessing (CheckLog& log, Steinberg::IPluginFactory& factory, Steinberg::Vst::IHostApplication& host);
void checkParameters (CheckLog& log, PluginInstance& instance, std::ostream& report);
void checkSessionSettings (CheckLog& log, PluginInstance& instance);
void checkVersionResource (CheckLog& log, const std::string& binaryPath);

// Opens the editor view in a host window, writes a screenshot of it and closes it again (Windows).
void checkEditorView (CheckLog& log, PluginInstance& instance, const std::string& screenshotPath);

std::vector<PluginInstance::ParameterChange> sessionChanges();
