#include "game/flow/LoadSceneManager.h"

#include <exception>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/CallbackList.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/MainThread.h"
#include "engine/di/Injector.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/dungeon/DungeonCullingManager.h"
#include "game/dungeon/OcclusionZoneManager.h"
#include "packages/common/collections/WeightedItem.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/entities/core/Entity.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/scene/PoolManager.h"

namespace Verrin::WildWeave {

namespace {

// Outlives scenes. Services rank: listeners leave it while the scene content is released.
struct BeforeSceneLoadState {
    Engine::CallbackList<void(const std::string&)> event;
};

Engine::CallbackList<void(const std::string&)>& BeforeSceneLoadEvent() {
    return Engine::EngineState::Get<BeforeSceneLoadState>(Engine::TeardownRank::Services).event;
}

// What holds objects of the old scene across the change.
void ClearCaches() {
    Common::RandomUtil::ClearCache();
    Common::WeightedItemExtensions::ClearCache();
    ::WildWeave::OcclusionZoneManager::ClearCache();
    ::WildWeave::DungeonCullingManager::ClearCache();
    Scene::PoolManager::ClearCache();
    // Fog and ambient light belong to a scene: the next one starts from the defaults and sets its own.
    Engine::RenderSettings::Reset();
}

} // namespace

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
LoadSceneManager::~LoadSceneManager() { OnDisable(); }

void LoadSceneManager::SubscribeBeforeSceneLoadEvent(const BeforeSceneLoadHandler& handler) {
    BeforeSceneLoadEvent().Add(handler);
}

void LoadSceneManager::UnsubscribeBeforeSceneLoadEvent(const BeforeSceneLoadHandler& handler) {
    BeforeSceneLoadEvent().Remove(handler);
}

void LoadSceneManager::InjectMembers(Engine::DI::Injector& in) { in(_sceneLoader); }

void LoadSceneManager::LoadScene(const std::string& sceneName, BindingsMethod extraBindings) {
    WW_ASSERT_MAIN_THREAD("LoadSceneManager::LoadScene");
    if (!_sceneLoader)
        throw Engine::InvalidOperationException("The LoadSceneManager on '" + sceneObject().name() +
                                                "' has no scene loader: it was never injected.");
    // Checked first: the scene in play stays, so its caches, listeners and records must too.
    if (!Engine::SceneManager::IsSceneRegistered(sceneName)) {
        Engine::Log::Error("Cannot load the scene '" + sceneName + "': no scene of that name is registered.", this);
        return;
    }
    ClearCaches();
    // Two steps, each guarded alone: a broken listener must not cost the player the save.
    const auto guarded = [&sceneName](const char* step, auto&& run) {
        try {
            run();
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
        } catch (...) {
            Engine::Log::Error(std::string("Unknown exception while ") + step + " before loading the scene '" +
                               sceneName + "'.");
        }
    };
    // Each listener alone: one that throws must not keep the others from hearing of the load.
    guarded("telling the listeners", [&] {
        BeforeSceneLoadEvent().InvokeGuarded(
            [&](const std::exception& e) {
                if (dynamic_cast<const Engine::Detail::NonStandardException*>(&e) != nullptr)
                    Engine::Log::Error("Unknown exception while telling the listeners before loading the scene '" +
                                       sceneName + "'.");
                else
                    Engine::Log::Exception(e);
            },
            sceneName);
    });
    guarded("saving", [] { Saving::SaveDataInstaller::SaveAll(); });
    _sceneLoader->LoadScene(sceneName, Engine::LoadSceneMode::Single, std::move(extraBindings), {});
}

void LoadSceneManager::OnInitialize() { Entities::Entity::InitializeSceneEntity(); }

void LoadSceneManager::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::BeforeSceneLoad, "LoadSceneManager.OnInitialize",
                                        &LoadSceneManager::OnInitialize);
}

Engine::Delegate<void(Engine::Scene&)> LoadSceneManager::UnloadHandler() {
    return Engine::Delegate<void(Engine::Scene&)>::From<&LoadSceneManager::OnSceneUnload>(this);
}

void LoadSceneManager::OnEnable() {
    const auto handler = UnloadHandler();
    Engine::SceneManager::sceneUnloaded().Remove(handler);
    Engine::SceneManager::sceneUnloaded().Add(handler);
}

void LoadSceneManager::OnDisable() { Engine::SceneManager::sceneUnloaded().Remove(UnloadHandler()); }

void LoadSceneManager::OnSceneUnload(Engine::Scene&) { Entities::Entity::InitializeSceneEntity(); }

} // namespace Verrin::WildWeave
