#pragma once

#include <pluginterfaces/base/ipluginbase.h>

#include <string>
#include <vector>

// A VST3 module loaded from its bundle the way a host loads it on this platform: the bundle's binary for
// this architecture, its module entry point, then its factory. The module is left again on destruction.
class PluginModule
{
public:
    explicit PluginModule (const std::string& bundlePath);
    ~PluginModule();

    PluginModule (const PluginModule&) = delete;
    PluginModule& operator= (const PluginModule&) = delete;

    const std::string& getBinaryPath() const { return binaryPath; }
    bool isLoaded() const { return handle != nullptr; }
    const std::vector<std::string>& getMissingEntryPoints() const { return missingEntryPoints; }
    bool hasEntered() const { return entered; }

    // Null when the module did not load or enter.
    Steinberg::IPluginFactory* getFactory() const { return factory; }

    // Releases the factory and calls the module's exit point, once all instances are gone; true when the
    // module reports success. The destructor does it otherwise.
    bool leave();

private:
    void* findEntryPoint (const char* name);

    std::string binaryPath;
    void* handle = nullptr;
    std::vector<std::string> missingEntryPoints;
    bool entered = false;
    Steinberg::IPluginFactory* factory = nullptr;
    bool (*exitModule)() = nullptr;
};
