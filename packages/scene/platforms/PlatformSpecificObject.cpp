/*
 * Answers platform questions from one lazily resolved provider, and lets a component hide its
 * object where the platform does not suit it. The static reads share one lookup, which fills a
 * slot in the engine's state, so the container is searched only while that slot is empty. The
 * component's routine polls for the rig, then reads the platform a single time and ends.
 */
#include "packages/scene/platforms/PlatformSpecificObject.h"

#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/SceneObject.h"
#include "packages/scene/user/UserRigManager.h"

namespace Verrin::WildWeave {

namespace {

// Kept once found, for the run: the engine's state drops it with the project context it came from.
struct PlatformProviderState {
    std::shared_ptr<Scene::IPlatformProvider> provider;
};

std::shared_ptr<Scene::IPlatformProvider>& Provider() {
    return Engine::EngineState::Get<PlatformProviderState>(Engine::TeardownRank::LiveObjects).provider;
}

} // namespace

const std::shared_ptr<Scene::IPlatformProvider>& PlatformSpecificObject::FindProvider() {
    std::shared_ptr<Scene::IPlatformProvider>& provider = Provider();
    // A failed lookup leaves the slot empty, so the next read tries again.
    if (!provider && Engine::DI::ProjectContext::HasInstance())
        provider = Engine::DI::ProjectContext::Instance().Container().TryResolve<Scene::IPlatformProvider>();
    return provider;
}

Platform PlatformSpecificObject::CurrentPlatform() {
    WW_ASSERT_MAIN_THREAD("PlatformSpecificObject::CurrentPlatform");
    const auto& provider = FindProvider();
    return provider ? provider->CurrentPlatform() : static_cast<Platform>(0);
}

bool PlatformSpecificObject::IsSteamDeck() {
    WW_ASSERT_MAIN_THREAD("PlatformSpecificObject::IsSteamDeck");
    const auto& provider = FindProvider();
    return provider ? provider->IsSteamDeck() : false;
}

void PlatformSpecificObject::Start() { StartRoutine(ApplyOnceRigExists()); }

Engine::Routine PlatformSpecificObject::ApplyOnceRigExists() {
    for (;;) {
        const Scene::User::UserRigManager* rigManager = Scene::User::UserRigManager::Instance();
        if (rigManager != nullptr && rigManager->HasInitializedRigs()) break;
        co_yield nullptr;
    }
    const bool listed = IsWithin(CurrentPlatform(), _platform);
    // The flags differ when the object is listed under Exclude or unlisted under Include. Platform
    // 0 counts as listed, so Include objects stay and Exclude objects go.
    if (listed != (_type == Type::Include)) sceneObject().SetActive(false);
}

} // namespace Verrin::WildWeave
