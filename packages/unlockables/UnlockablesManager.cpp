/*
 * Forwards static calls to one shared record holder, which the engine state keeps together with
 * the loaded asset list and a flag for whether both are ready. Calls that take an unlockable go
 * through Get, which initialises on demand and turns the handle into a pointer, or into null after
 * logging. Only Unlock goes on to raise an event, aimed at the entity that the asset makes for
 * itself on first request.
 */
#include "packages/unlockables/UnlockablesManager.h"

#include <map>
#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/unlockables/UnlockableEvents.h"

namespace Verrin::Unlockables {

namespace {
// The holder is null until InitializeIfNeeded has run, and again after ResetState, so code must
// initialise before it dereferences the holder.
struct UnlockablesManagerStaticState {
    std::shared_ptr<InternalUnlockablesManager> internalUnlockablesManager;
    std::vector<Engine::Handle<Unlockable>> unlockables;
    bool hasInitialized = false;
};

UnlockablesManagerStaticState& UnlockablesManagerStatics() {
    return Engine::EngineState::Get<UnlockablesManagerStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

using Entities::Events::EntityEvents;

Entities::Entity Unlockable::Entity() {
    if (_entity == Entities::Entity::Null) _entity = Entities::Entity::CreateEmpty();
    return _entity;
}

bool Unlockable::IsUnlocked() { return UnlockablesManager::IsUnlocked(this); }

void UnlockablesManager::InitializeIfNeeded() {
    if (UnlockablesManagerStatics().hasInitialized) return;
    UnlockablesManagerStatics().internalUnlockablesManager =
        Engine::DI::ProjectContext::Instance().Container().Instantiate<InternalUnlockablesManager>();
    UnlockablesManagerStatics().unlockables = Engine::Resources::LoadAll<Unlockable>(UnlockablesAssetPath);
    // Set only after both steps above, so if either throws, the next call tries again. The
    // duplicate check below thus runs once per initialisation.
    UnlockablesManagerStatics().hasInitialized = true;

    // An id enters order when first seen, so warnings follow load order and not the map's sorted
    // order. For assets cat, cat, dog the counts are 2 and 1 and order is cat, dog, which gives a
    // single warning, for cat.
    std::map<std::string, int> countById;
    std::vector<std::string> order;
    for (const auto& unlockable : UnlockablesManagerStatics().unlockables)
        if (countById[unlockable->ID()]++ == 0) order.push_back(unlockable->ID());
    for (const std::string& id : order)
        if (countById[id] > 1)
            Engine::Log::Warning("Unlockable SO has duplicate ID (probably because SO was duplicated), consider regenerating: ID: " + id);
}

// Initialises before it looks at the handle, so the holder is ready whenever a non-null asset
// comes back.
Unlockable* UnlockablesManager::Get(const Engine::Handle<Unlockable>& unlockable) {
    InitializeIfNeeded();
    Unlockable* asset = unlockable.Get();
    if (asset == nullptr) Engine::Log::Info(" -- No Unlockable SO referenced, this should not happen! --");
    return asset;
}

void UnlockablesManager::Unlock(const Engine::Handle<Unlockable>& unlockable) {
    WW_ASSERT_MAIN_THREAD("UnlockablesManager::Unlock");
    Unlockable* asset = Get(unlockable);
    if (asset == nullptr) return;
    // The record changes before the event goes out, so a subscriber that asks IsUnlocked for this
    // asset is already told true.
    if (UnlockablesManagerStatics().internalUnlockablesManager->Unlock(*asset))
        EntityEvents::Invoke(UnlockableUnlockedEvent{asset}, asset->Entity(), Entities::Entity::Null);
    else
        EntityEvents::Invoke(UnlockableUnlockedFailedEvent{asset}, asset->Entity(), Entities::Entity::Null);
}

void UnlockablesManager::Lock(const Engine::Handle<Unlockable>& unlockable) {
    WW_ASSERT_MAIN_THREAD("UnlockablesManager::Lock");
    if (Unlockable* asset = Get(unlockable)) UnlockablesManagerStatics().internalUnlockablesManager->Lock(*asset);
}

void UnlockablesManager::Observed(const Engine::Handle<Unlockable>& unlockable) {
    WW_ASSERT_MAIN_THREAD("UnlockablesManager::Observed");
    if (Unlockable* asset = Get(unlockable)) UnlockablesManagerStatics().internalUnlockablesManager->Observed(*asset);
}

void UnlockablesManager::RemoveFromDisplayQueue(const Engine::Handle<Unlockable>& unlockable) {
    WW_ASSERT_MAIN_THREAD("UnlockablesManager::RemoveFromDisplayQueue");
    if (Unlockable* asset = Get(unlockable))
        UnlockablesManagerStatics().internalUnlockablesManager->RemoveFromDisplayQueue(*asset);
}

bool UnlockablesManager::IsUnlocked(const Engine::Handle<Unlockable>& unlockable) {
    WW_ASSERT_MAIN_THREAD("UnlockablesManager::IsUnlocked");
    Unlockable* asset = Get(unlockable);
    return asset != nullptr && UnlockablesManagerStatics().internalUnlockablesManager->IsUnlocked(*asset);
}

bool UnlockablesManager::IsQueuedForDisplay(const Engine::Handle<Unlockable>& unlockable) {
    WW_ASSERT_MAIN_THREAD("UnlockablesManager::IsQueuedForDisplay");
    Unlockable* asset = Get(unlockable);
    return asset != nullptr && UnlockablesManagerStatics().internalUnlockablesManager->IsQueuedForDisplay(*asset);
}

bool UnlockablesManager::IsFullyUnlocked(const Engine::Handle<Unlockable>& unlockable) {
    WW_ASSERT_MAIN_THREAD("UnlockablesManager::IsFullyUnlocked");
    Unlockable* asset = Get(unlockable);
    return asset != nullptr && UnlockablesManagerStatics().internalUnlockablesManager->IsFullyUnlocked(*asset);
}

void UnlockablesManager::UnlockAll() {
    WW_ASSERT_MAIN_THREAD("UnlockablesManager::UnlockAll");
    InitializeIfNeeded();
    // Iterates over a copy because Unlock runs subscribers: if one called ResetState, a loop over
    // the shared list would hold invalid iterators.
    const std::vector<Engine::Handle<Unlockable>> all = UnlockablesManagerStatics().unlockables;
    for (const auto& unlockable : all) Unlock(unlockable);
}

// The reference is to the shared list itself, so a later ResetState empties it for a caller that
// kept it.
const std::vector<Engine::Handle<Unlockable>>& UnlockablesManager::Unlockables() {
    WW_ASSERT_MAIN_THREAD("UnlockablesManager::Unlockables");
    InitializeIfNeeded();
    return UnlockablesManagerStatics().unlockables;
}

// Clearing the flag makes the next call build a new holder and load the assets again. Entities
// already made stay with their assets.
void UnlockablesManager::ResetState() {
    WW_ASSERT_MAIN_THREAD("UnlockablesManager::ResetState");
    UnlockablesManagerStatics().internalUnlockablesManager.reset();
    UnlockablesManagerStatics().unlockables.clear();
    UnlockablesManagerStatics().hasInitialized = false;
}

} // namespace Verrin::Unlockables
