/*
 * Holds a flat list of scene handle and context pairs in engine state, with at most one pair per
 * handle. The public operations check the thread and then call Follow, which on first use
 * subscribes to the runtime's created and disposed events and adopts the contexts that already
 * exist. Look-ups go through LiveEntries, which drops pairs of unloaded scenes before anything is
 * read. Put is the one way in, for manual and runtime contexts alike, so the latest one for a
 * scene wins.
 */
#include "packages/scene/SceneContextRegistry.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"
#include "engine/di/SceneContext.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Verrin::Scene {

namespace {

struct Entry {
    int32_t sceneHandle;
    // Shared ownership: the context stays alive at least until its entry is replaced, removed or
    // pruned.
    std::shared_ptr<Engine::DI::SceneContext> context;
};

// Runtime rank: the contexts go with the injection runtime, after the scenes they serve.
struct SceneContextEntries {
    std::vector<Entry> entries;
};

std::vector<Entry>& Entries() {
    return Engine::EngineState::Get<SceneContextEntries>(Engine::TeardownRank::Runtime).entries;
}

// Scenes are compared by handle: a Scene reference is gone once its scene is unloaded.
bool SceneExists(int32_t handle) {
    for (std::size_t i = 0; i < Engine::SceneManager::sceneCount(); ++i)
        if (Engine::SceneManager::GetSceneAt(i).handle() == handle) return true;
    return false;
}

// Returns the stored list itself, not a copy. Range-for callers evaluate this once before
// iterating, so the erase does not run under a live iterator; calling it inside such a loop would
// break that.
std::vector<Entry>& LiveEntries() {
    auto& entries = Entries();
    std::erase_if(entries, [](const Entry& e) { return !SceneExists(e.sceneHandle); });
    return entries;
}

std::shared_ptr<Engine::DI::SceneContext> FindByHandle(int32_t handle) {
    for (const Entry& e : LiveEntries())
        if (e.sceneHandle == handle) return e.context;
    return nullptr;
}

// Replaces in place or appends, which keeps handles unique: with entries for 3 and 5, a Put for 5
// swaps the second context and a Put for 7 adds a third entry.
void Put(int32_t handle, std::shared_ptr<Engine::DI::SceneContext> context) {
    for (Entry& e : LiveEntries()) {
        if (e.sceneHandle == handle) {
            e.context = std::move(context);
            return;
        }
    }
    Entries().push_back({handle, std::move(context)});
}

// The event passes a plain reference, so the owning pointer is fetched from the runtime by scene.
void OnRuntimeContextCreated(Engine::Scene& scene, Engine::DI::SceneContext&) {
    if (auto context = Engine::GameRuntime::FindSceneContext(scene)) Put(scene.handle(), std::move(context));
}

// Matches the context's address as well as the handle: if Register has since replaced the
// runtime's context for this scene, disposing the old one must leave the replacement in place.
void OnRuntimeContextDisposed(int32_t sceneHandle, Engine::DI::SceneContext& context) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.sceneHandle == sceneHandle && e.context.get() == &context; });
}

// Follows the runtime's contexts from the first use on; the ones it made before are taken over then.
void Follow() {
    const auto created = Engine::Delegate<void(Engine::Scene&, Engine::DI::SceneContext&)>::From(&OnRuntimeContextCreated);
    // The subscription itself marks that following has begun, so repeated calls neither subscribe
    // twice nor scan the scenes again.
    if (Engine::GameRuntime::sceneContextCreated().Contains(created)) return;
    Engine::GameRuntime::sceneContextCreated().Add(created);
    Engine::GameRuntime::sceneContextDisposed().Add(
        Engine::Delegate<void(int32_t, Engine::DI::SceneContext&)>::From(&OnRuntimeContextDisposed));
    for (std::size_t i = 0; i < Engine::SceneManager::sceneCount(); ++i) {
        Engine::Scene& scene = Engine::SceneManager::GetSceneAt(i);
        if (auto context = Engine::GameRuntime::FindSceneContext(scene)) Put(scene.handle(), std::move(context));
    }
}

} // namespace

void SceneContextRegistry::Register(const Engine::Scene& scene, std::shared_ptr<Engine::DI::SceneContext> context) {
    WW_ASSERT_MAIN_THREAD("SceneContextRegistry::Register");
    if (!context) throw Engine::ArgumentNullException("context");
    // Must come before Put: a first-time Follow adopts the runtime's context for this scene, and
    // would otherwise overwrite the one given here.
    Follow();
    Put(scene.handle(), std::move(context));
}

bool SceneContextRegistry::Unregister(const Engine::Scene& scene) {
    WW_ASSERT_MAIN_THREAD("SceneContextRegistry::Unregister");
    Follow();
    // An entry whose scene is already gone is pruned before the count, so it yields false.
    return std::erase_if(LiveEntries(), [&](const Entry& e) { return e.sceneHandle == scene.handle(); }) > 0;
}

std::shared_ptr<Engine::DI::SceneContext> SceneContextRegistry::Find(const Engine::Scene& scene) {
    WW_ASSERT_MAIN_THREAD("SceneContextRegistry::Find");
    Follow();
    return FindByHandle(scene.handle());
}

std::shared_ptr<Engine::DI::SceneContext> SceneContextRegistry::FindInLoadedScenes() {
    WW_ASSERT_MAIN_THREAD("SceneContextRegistry::FindInLoadedScenes");
    Follow();
    // The active scene may be null or have no context; both cases fall through to the loop, which
    // tries the scenes in the manager's order.
    if (const Engine::Scene* active = Engine::SceneManager::GetActiveScene())
        if (auto context = FindByHandle(active->handle())) return context;
    for (std::size_t i = 0; i < Engine::SceneManager::sceneCount(); ++i)
        if (auto context = FindByHandle(Engine::SceneManager::GetSceneAt(i).handle())) return context;
    return nullptr;
}

bool SceneContextRegistry::Contains(const Engine::DI::SceneContext& context) {
    WW_ASSERT_MAIN_THREAD("SceneContextRegistry::Contains");
    Follow();
    for (const Entry& e : LiveEntries())
        if (e.context.get() == &context) return true;
    return false;
}

void SceneContextRegistry::Clear() {
    WW_ASSERT_MAIN_THREAD("SceneContextRegistry::Clear");
    // Following starts before the wipe; otherwise the next operation would be the first use and
    // bring the runtime's existing contexts straight back.
    Follow();
    Entries().clear();
}

} // namespace Verrin::Scene
