#pragma once
// The one owner of the engine's run-time state. Each subsystem keeps its state here instead of in a static
// of its own (its static API forwards to EngineState::Get<State>), so that the end of the program tears
// the engine down in one order: the game's registries of live objects first, then scene content, while
// everything it calls into still lives, then templates, the injection runtime, the physics world and last
// the services (frame loop, time, ...).
// The core's own tables (objects, destroy queue, log, jobs, the type registry) are made before the owner and
// so outlive it.
// Main thread only.
#include <cstdint>

namespace Engine {

enum class TeardownRank : int32_t {
    LiveObjects = -10, // game lists of live components and their flags: dropped before what they name
    SceneContent = 0,  // scenes and their objects
    Templates = 10,
    Runtime = 20,
    Physics = 30,
    Services = 40,
};

class EngineState {
public:
    // The state of type T (default-constructed on first use), released at `rank` when the engine ends.
    template <class T>
    static T& Get(TeardownRank rank) {
        if (T* p = Slot<T>::instance) return *p;
        return Make<T>(rank);
    }

    // Releases every state: lowest rank first, the newest first within a rank. Runs when the program ends;
    // a later Get makes fresh state.
    static void Teardown() noexcept;

private:
    template <class T>
    struct Slot {
        inline static T* instance = nullptr;
    };

    // Out of line: Get is inlined into hot paths, which then keep no frame for the first use's work.
    template <class T>
    [[gnu::noinline, gnu::cold]] static T& Make(TeardownRank rank) {
        CheckThread();
        T* made = new T();
        Slot<T>::instance = made;
        Adopt(rank, made, [](void* p) noexcept { delete static_cast<T*>(p); },
              []() noexcept { Slot<T>::instance = nullptr; });
        return *made;
    }
    static void CheckThread();
    static void Adopt(TeardownRank rank, void* state, void (*destroy)(void*) noexcept, void (*forget)() noexcept);
};

} // namespace Engine
