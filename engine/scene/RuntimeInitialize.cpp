/*
 * Keeps named hooks in five lists, one per load time, and runs a list in order of registration
 * when its load time comes. All methods share one HookState fetched from EngineState. Register
 * fills a list, Run goes through it a single time, and two flags per load time decide between them
 * whether a late registration is still taken. Reset puts an empty state in place, after which the
 * load times can run again.
 */
#include "engine/scene/RuntimeInitialize.h"

#include "engine/core/EngineState.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

struct Hook {
    std::string name;
    Action fn;
};

// Both arrays are indexed by the LoadType value, not by boot order. Not ran means open for
// registration, ran and running means still open, ran and not running means closed.
struct HookState {
    std::vector<Hook> hooks[5];
    bool ran[5] = {false, false, false, false, false};
    bool running[5] = {false, false, false, false, false};
};

HookState& Hooks() {
    return EngineState::Get<HookState>(TeardownRank::Services);
}

std::size_t Index(LoadType when) {
    const auto i = static_cast<std::size_t>(when);
    // A negative enum value turns into a huge unsigned number in the cast, so this one test
    // catches both ends of the range.
    if (i >= 5) throw ArgumentOutOfRangeException("when", "Unknown load time.");
    return i;
}

} // namespace

const char* ToString(LoadType type) noexcept {
    switch (type) {
    case LoadType::AfterSceneLoad: return "AfterSceneLoad";
    case LoadType::BeforeSceneLoad: return "BeforeSceneLoad";
    case LoadType::AfterAssembliesLoaded: return "AfterAssembliesLoaded";
    case LoadType::BeforeSplashScreen: return "BeforeSplashScreen";
    case LoadType::SubsystemRegistration: return "SubsystemRegistration";
    }
    return "Unknown";
}

void RuntimeInitialize::Register(LoadType when, std::string name, Action hook) {
    const std::size_t i = Index(when);
    if (!hook) throw ArgumentNullException("hook");
    HookState& s = Hooks();
    // While Run is still in its loop, ran is already true; the running flag lets a hook add
    // another hook to its own load time.
    if (s.ran[i] && !s.running[i]) {
        Log::Warning("Load-time hook '" + name + "' was registered after its load time (" + ToString(when) +
                     ") had passed; it will not run.");
        return;
    }
    for (const Hook& h : s.hooks[i]) {
        if (h.name == name) {
            Log::Warning("Load-time hook '" + name + "' is already registered for " + ToString(when) + ".");
            return;
        }
    }
    s.hooks[i].push_back({std::move(name), std::move(hook)});
}

void RuntimeInitialize::Run(LoadType when) {
    const std::size_t i = Index(when);
    HookState& s = Hooks();
    if (s.ran[i]) return;
    // Set before the first hook is called, so a hook that calls Run for the same load time returns
    // at once instead of starting the list again.
    s.ran[i] = true;
    s.running[i] = true;
    // By index: a hook may register more hooks of the same load time, which then run too.
    for (std::size_t k = 0; k < s.hooks[i].size(); ++k) {
        // Copied out of the list, since a hook that registers another can make the vector
        // reallocate and move the entry being called.
        Action fn = s.hooks[i][k].fn;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    s.running[i] = false;
}

bool RuntimeInitialize::HasRun(LoadType when) noexcept {
    const auto i = static_cast<std::size_t>(when);
    // Tests the range itself instead of calling Index, which throws and would end the program in a
    // noexcept function.
    return i < 5 && Hooks().ran[i];
}

std::vector<std::string> RuntimeInitialize::RegisteredNames(LoadType when) {
    std::vector<std::string> names;
    for (const Hook& h : Hooks().hooks[Index(when)]) names.push_back(h.name);
    return names;
}

void RuntimeInitialize::Reset() { Hooks() = HookState{}; }

} // namespace Engine
