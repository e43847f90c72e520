#pragma once
// Watches how many entity component and event types are first used in one frame: many at once make a
// frame spike, and pre-warming them avoids it. Types are reported through the two hooks below; at the
// end of each frame's scripts a frame with MaxInitializationsPerFrame or more is logged as an error
// naming every type (not in the first frame, where everything starts). The lists and the first-frame
// flag are kept in the engine's state, so a run after its release starts with a first frame again.
// Main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/TypeId.h"

namespace Verrin::Entities {

class EntityPerformanceMonitor {
public:
    EntityPerformanceMonitor() = delete;

    static constexpr int32_t MaxInitializationsPerFrame = 15;

    template <class T>
    static void OnEntityComponentInitialized() {
        OnTypeInitialized(Engine::TypeId::Of<T>());
    }
    template <class T>
    static void OnEntityEventInitialized() {
        OnTypeInitialized(Engine::TypeId::Of<T>());
    }
    static void OnTypeInitialized(Engine::TypeId type);

    // The type's name; a generic type as "Name<Arg1,Arg2>" with friendly argument names (cached).
    static std::string GetFriendlyName(Engine::TypeId type);

    // The load-time hook (subsystem registration): the per-frame step runs after the scripts'
    // per-frame callbacks.
    static void OnInitialize();
    // The per-frame step: warns about a crowded frame, then starts the next one.
    static void OnUpdate();

    // Types reported since the last per-frame step.
    static const std::vector<Engine::TypeId>& InitializationsThisFrame() noexcept {
        return Lists().initializationsThisFrame;
    }

private:
    struct State {
        State() {
            initializationsThisFrame.reserve(128);
            genericTypeNames.reserve(128);
        }
        bool hasInitialized = false;
        std::vector<Engine::TypeId> initializationsThisFrame;
        std::unordered_map<Engine::TypeId, std::string> genericTypeNames;
    };
    static State& Lists();
};

} // namespace Verrin::Entities
