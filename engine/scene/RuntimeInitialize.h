#pragma once
// Load-time hooks: code registered for one of the five load times runs once, when booting reaches that
// time (Application::Boot): subsystem registration first, then after assemblies are loaded, before the
// splash screen, before the first scene loads, and after it has loaded. Hooks of one load time run in
// order of registration. Registration is an explicit call from the game's bootstrap code.
#include <string>
#include <vector>

#include "engine/base/Delegate.h"

namespace Engine {

enum class LoadType {
    AfterSceneLoad = 0,
    BeforeSceneLoad = 1,
    AfterAssembliesLoaded = 2,
    BeforeSplashScreen = 3,
    SubsystemRegistration = 4,
};

const char* ToString(LoadType type) noexcept;

class RuntimeInitialize {
public:
    // A hook registered again under the same load time and name is ignored; one registered after its
    // load time has passed never runs (both log a warning).
    static void Register(LoadType when, std::string name, Action hook);
    static void Register(LoadType when, std::string name, void (*hook)()) {
        Register(when, std::move(name), Action::From(hook));
    }

    // Runs the hooks of that load time that have not run yet; an exception escaping a hook is logged and
    // the next hook still runs. Application::Boot calls this in load-time order.
    static void Run(LoadType when);
    static bool HasRun(LoadType when) noexcept;
    // Names of the hooks registered for a load time, in order.
    static std::vector<std::string> RegisteredNames(LoadType when);

    // The boot order of the load times.
    static constexpr LoadType BootOrder[5] = {LoadType::SubsystemRegistration, LoadType::AfterAssembliesLoaded,
                                              LoadType::BeforeSplashScreen, LoadType::BeforeSceneLoad,
                                              LoadType::AfterSceneLoad};

    static void Reset();
};

} // namespace Engine
