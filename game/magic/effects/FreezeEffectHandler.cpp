/*
 * Starts and ends the freeze on one entity. The begin leaves three things behind: a
 * HighlightComponent on the entity, one shared friction overrider on its colliders, and an entry
 * in _effects when particles were made. The end looks for each of them separately, so a missing
 * one does not keep the others from being cleared. The sound is spawned without keeping hold of
 * it, so the end does not cut it short.
 */
#include "game/magic/effects/FreezeEffectHandler.h"

#include <vector>

#include "engine/core/EngineState.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/effects/MagicEffectParticles.h"
#include "packages/common/physics/PhysicMaterialOverrides.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/highlighting/HighlightManager.h"

namespace WildWeave {

using Verrin::Entities::Entity;

namespace {

// One overrider for every frozen collider. Services rank: handlers freed with the scene content still
// take it off their colliders.
struct FreezeEffectStaticState {
    FreezeEffectHandler::SlipperyPhysicMaterial slippery;
};

// Adding and removing must both pass this same object, as the removal names the overrider to take
// off.
FreezeEffectHandler::SlipperyPhysicMaterial& Slippery() {
    return Engine::EngineState::Get<FreezeEffectStaticState>(Engine::TeardownRank::Services).slippery;
}

} // namespace

Engine::SceneObject* FreezeEffectHandler::EffectOf(Entity entity) const {
    const auto found = _effects.find(entity);
    return found == _effects.end() ? nullptr : found->second.Get();
}

void FreezeEffectHandler::OnBeginEffect(Entity entity) {
    Engine::SceneObject* gameObject = Verrin::Entities::Components::GetGameObject(entity);
    // The outline component marks a running freeze. Without this test a second begin would replace
    // the stored handle, and the first outline could no longer be stopped through it.
    if (gameObject == nullptr || entity.Has<HighlightComponent>()) return;

    const ::WildWeave::WildWeaveSettings* settings = WildWeaveSettings();
    // With white and a strength of 2, all four channels become 2.
    const Engine::Color color =
        (settings != nullptr ? settings->ParticleDefaultColor() : Engine::Color::white()) * _highlightStrength;
    entity.AddOrReplace(
        HighlightComponent{::HighlightManager::StartHighlight(*gameObject, color, ::HighlightManager::VisionMask::All)});

    std::vector<Engine::Collider*> colliders;
    gameObject->GetComponentsInChildren(colliders, true);
    for (Engine::Collider* collider : colliders)
        Verrin::Common::PhysicMaterialOverrides::AddMaterialOverrider(*collider, Slippery(), SlipperyPriority);

    // Only particles that were really made get an entry, so EffectOf gives null for a freeze
    // without them.
    if (Engine::SceneObject* particles = MagicEffectParticles::Spawn(
            _instantiator, _emissiveParticles, Engine::Vector3::zero(), gameObject->transform(), *gameObject, this))
        _effects[entity] = particles;

    Engine::Vector3 centerOfMass;
    if (Verrin::Audio::AudioAsset* audio = _effectAudio.Get(); audio != nullptr && entity.TryGetCenterOfMass(centerOfMass))
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(centerOfMass).SpawnedBy(entity);
}

void FreezeEffectHandler::OnEndEffect(Entity entity) {
    if (Engine::SceneObject* gameObject = Verrin::Entities::Components::GetGameObject(entity)) {
        std::vector<Engine::Collider*> colliders;
        gameObject->GetComponentsInChildren(colliders, true);
        for (Engine::Collider* collider : colliders)
            Verrin::Common::PhysicMaterialOverrides::RemoveMaterialOverrider(*collider, Slippery());
    }

    // The entry goes together with the particles, so the map does not keep growing with entities
    // that have thawed.
    if (const auto found = _effects.find(entity); found != _effects.end()) {
        Engine::Object::Destroy(found->second.Get());
        _effects.erase(found);
    }

    HighlightComponent highlight;
    // TryGet fills a local copy, so the handle is at hand before the component goes. Removing the
    // component is what lets a later freeze pass the test in OnBeginEffect.
    if (entity.TryGet(highlight)) {
        ::HighlightManager::StopHighlight(highlight.Highlight);
        entity.Remove<HighlightComponent>();
    }
}

} // namespace WildWeave
