/*
 * Loads the binary inside a VST3 bundle, resolves its three entry points, enters the module and
 * asks it for its factory. Each step runs only if the one before succeeded; otherwise the
 * remaining members keep their null or false defaults. Leaving goes the opposite way: the factory
 * is released, the exit point called and, in the destructor, the library unloaded.
 */
#include "PluginModule.h"

#ifdef _WIN32
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace
{
#ifdef _WIN32
    constexpr auto architectureFolder = "x86_64-win";
    constexpr auto binarySuffix = ".vst3";
    constexpr auto separator = "\\";
    // The constructor picks these by position: factory, enter, exit.
    const std::vector<const char*> entryPointNames { "GetPluginFactory", "InitDll", "ExitDll" };
    using EnterFunction = bool (*)();

    std::wstring toWide (const std::string& text)
    {
        // With a length of -1 the count includes the terminating zero, which pop_back removes:
        // "ab" gives 3, then 2.
        std::wstring result (static_cast<size_t> (MultiByteToWideChar (CP_UTF8, 0, text.c_str(), -1, nullptr, 0)), L'\0');
        MultiByteToWideChar (CP_UTF8, 0, text.c_str(), -1, result.data(), static_cast<int> (result.size()));
        result.pop_back();
        return result;
    }
#else
    constexpr auto architectureFolder = "x86_64-linux";
    constexpr auto binarySuffix = ".so";
    constexpr auto separator = "/";
    const std::vector<const char*> entryPointNames { "GetPluginFactory", "ModuleEntry", "ModuleExit" };
    using EnterFunction = bool (*)(void*);
#endif

    std::string binaryInBundle (const std::string& bundlePath)
    {
        // On Linux "/tmp/Foo.vst3" leads to "/tmp/Foo.vst3/Contents/x86_64-linux/Foo.so". The path
        // must not end in a separator, or the name comes out empty.
        const auto slash = bundlePath.find_last_of ("/\\");
        auto name = bundlePath.substr (slash == std::string::npos ? 0 : slash + 1);
        name = name.substr (0, name.rfind ('.'));
        return bundlePath + separator + "Contents" + separator + architectureFolder + separator + name + binarySuffix;
    }
}

PluginModule::PluginModule (const std::string& bundlePath)
    : binaryPath (binaryInBundle (bundlePath))
{
#ifdef _WIN32
    handle = LoadLibraryW (toWide (binaryPath).c_str());
#else
    handle = dlopen (binaryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif

    if (handle == nullptr)
        return;

    std::vector<void*> entryPoints;

    for (auto* name : entryPointNames)
    {
        // Goes on after a miss, so that the list names every absent entry point.
        entryPoints.push_back (findEntryPoint (name));

        if (entryPoints.back() == nullptr)
            missingEntryPoints.push_back (name);
    }

    if (! missingEntryPoints.empty())
        return;

    const auto enter = reinterpret_cast<EnterFunction> (entryPoints[1]);
    exitModule = reinterpret_cast<bool (*)()> (entryPoints[2]);

#ifdef _WIN32
    entered = enter();
#else
    entered = enter (handle);
#endif

    if (entered)
        factory = reinterpret_cast<Steinberg::IPluginFactory* (*)()> (entryPoints[0])();
}

PluginModule::~PluginModule()
{
    // Has to come before unloading, as the factory's code and the exit function live in the
    // library.
    leave();

    if (handle == nullptr)
        return;

#ifdef _WIN32
    FreeLibrary (static_cast<HMODULE> (handle));
#else
    dlclose (handle);
#endif
}

bool PluginModule::leave()
{
    if (factory != nullptr)
        factory->release();

    factory = nullptr;

    if (! entered)
        return false;

    // Cleared before the exit call, so a second leave, such as the destructor's, does not call it
    // again and returns false.
    entered = false;
    return exitModule();
}

void* PluginModule::findEntryPoint (const char* name)
{
#ifdef _WIN32
    return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (handle), name));
#else
    return dlsym (handle, name);
#endif
}
