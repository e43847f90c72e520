#pragma once
// The base of a scene component of which the loaded scenes should hold exactly one. Derive as
//
//     class GameManager : public Verrin::Common::Singleton<GameManager> { ... };
//
// and find it with GameManager::Instance(). The instance is looked up on demand and cached until it is
// destroyed; none is ever made. The cache is a handle kept in the engine's state (so an engine reset
// forgets it), and an instance destroyed without passing through OnDestroy (or by a subclass that skips
// the base call) is never handed out.
#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"

namespace Verrin::Common {

template <class T>
class Singleton : public Engine::SceneComponent {
public:
    static constexpr const char* MoreThanOneMessage =
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
        "scene might fix it.";

    // The first active T in the loaded scenes, or null when there is none. Searched only while nothing
    // live is cached; an error is logged when that search finds more than one. The search itself is for
    // the main thread.
    static T* Instance() {
        static_assert(std::is_base_of_v<Singleton<T>, T>, "Singleton<T>: T must derive from Singleton<T>");
        std::lock_guard lock(_lock);
        Engine::Handle<T>& instance = Cached();
        if (T* cached = instance.Get()) return cached;
        const std::vector<T*> found = Engine::SceneManager::FindObjectsOfType<T>();
        T* first = found.empty() ? nullptr : found.front();
        instance = first;
        if (found.size() > 1) Engine::Log::Error(MoreThanOneMessage);
        return instance.Get();
    }

protected:
    Singleton() = default;
    Singleton(const Singleton& other) : Engine::SceneComponent(other) {}

    // Forgets this component when it is the cached instance. Overrides call the base.
    void OnDestroy() override {
        std::lock_guard lock(_lock);
        Engine::Handle<T>& instance = Cached();
        if (instance.Slot() == HandleSlot() && instance.Generation() == HandleGeneration()) instance = nullptr;
    }

private:
    // Reentrant, so that a log listener reached from inside the look-up may read Instance too.
    inline static std::recursive_mutex _lock;
    struct Cache {
        Engine::Handle<T> instance;
    };
    static Engine::Handle<T>& Cached() {
        return Engine::EngineState::Get<Cache>(Engine::TeardownRank::LiveObjects).instance;
    }
};

} // namespace Verrin::Common
