/*
 * Dresses an object for hovering when its hover mark is added and undoes it when the mark is
 * removed. StartEffect spawns the glows, lends a default duration and asks for zero gravity, then
 * StopEffect reverses each step. HoverDataComponent links the two: it holds the spawned glows, and
 * its presence tells StopEffect that there is something to undo.
 */
#include "game/magic/telekinesis/TelekinesisHoverManager.h"

#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/magic/TelekinesisChargeComponent.h"
#include "game/magic/TelekinesisSettingsComponent.h"
#include "game/magic/telekinesis/TelekinesisParticleEffect.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Components::ZeroGravityComponent;

// Reads the manager's values at the time of the call, so new defaults also reach objects that
// already use the override. If the manager is gone, 10 and 2 stand in, the same numbers its fields
// start with.
void TelekinesisHoverManager::DurationOverride::Override(TelekinesisHoverDurationComponent& component) {
    const TelekinesisHoverManager* manager = _manager.Get();
    component = TelekinesisHoverDurationComponent{
        manager != nullptr ? manager->_defaultDischargeDuration : 10.0f,
        manager != nullptr ? manager->_defaultChargeDuration : 2.0f, true, false};
}

TelekinesisHoverManager::TelekinesisHoverManager() = default;

TelekinesisHoverManager::~TelekinesisHoverManager() { OnDisable(); }

void TelekinesisHoverManager::OnEnable() {
    // Made once and kept through later disables, because StopEffect must name the same override
    // object that StartEffect added.
    if (_durationOverride == nullptr) _durationOverride = std::make_shared<DurationOverride>(Engine::Handle<TelekinesisHoverManager>(this));
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&TelekinesisHoverManager::OnComponentAdded>(this, 0);
    EntityEvents::SubscribeTo<&TelekinesisHoverManager::OnComponentRemoved>(this, 0);
}

void TelekinesisHoverManager::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&TelekinesisHoverManager::OnComponentAdded>(this);
    EntityEvents::UnsubscribeFrom<&TelekinesisHoverManager::OnComponentRemoved>(this);
}

void TelekinesisHoverManager::OnComponentAdded(Verrin::Entities::Events::EntityComponentAddedEvent<TelekinesisHoverComponent>&,
                                               Entity target) {
    StartEffect(target);
}

void TelekinesisHoverManager::OnComponentRemoved(
    Verrin::Entities::Events::EntityComponentRemovedEvent<TelekinesisHoverComponent>&, Entity target) {
    StopEffect(target);
}

void TelekinesisHoverManager::StartEffect(Entity entity) {
    Verrin::Common::PhysicsBody body;
    Verrin::Entities::Components::RenderersComponent::RendererList renderers;
    // The body only has to exist; its value is not used.
    if (!Verrin::Entities::Components::TryGetPhysicsBody(entity, body) ||
        !Verrin::Entities::Components::TryGetRenderers(entity, renderers))
        return;
    // Renderers destroyed since they were recorded do not count.
    std::erase_if(renderers, [](const Engine::Handle<Engine::Renderer>& renderer) { return renderer.Get() == nullptr; });
    // Leaving before anything is recorded means StopEffect will find no hover data and do nothing
    // either.
    if (renderers.empty()) return;

    std::vector<Entity> effects;
    if (_telekinesisEffect) {
        for (const Engine::Handle<Engine::Renderer>& renderer : renderers) {
            Engine::Renderer* live = renderer.Get();
            // As a child of the renderer's transform, each glow moves with its part of the object.
            // An object with three live renderers gets three glows.
            effects.push_back(Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_telekinesisEffect)
                                  .WithParent(&live->transform())
                                  .With(TelekinesisParticleEffect::TargetEntity{entity, renderer})
                                  .SpawnedBy(entity));
        }
    }
    // Stored even when no glow template is set and the list is empty, since StopEffect returns
    // early without it and would leave gravity off.
    entity.AddOrReplace(HoverDataComponent(std::move(effects)));

    if (!entity.Has<TelekinesisHoverDurationComponent>()) entity.AddOverride<TelekinesisHoverDurationComponent>(_durationOverride, 0);

    TelekinesisSettingsComponent settings;
    // An object without settings loses its gravity too. The request is made in this manager's
    // name, and StopEffect withdraws it the same way.
    if (!entity.TryGet(settings) || settings.ShouldDisableGravity) entity.WantToAdd<ZeroGravityComponent>(this);
}

void TelekinesisHoverManager::StopEffect(Entity entity) {
    Verrin::Common::PhysicsBody body;
    HoverDataComponent data;
    if (!Verrin::Entities::Components::TryGetPhysicsBody(entity, body) || !entity.TryGet(data, true)) return;

    TelekinesisChargeComponent charge;
    if (entity.TryGet(charge, true)) {
        // The getter returns the charge captured when the mark went, not the current one. A charge
        // of 0.6 thus fades from 0.6 to 0 even though the setter keeps overwriting the component.
        Engine::Tweens::To(
            Engine::Delegate<float()>::FromLambda(this, [start = charge.Charge] { return start; }),
            // Only while the charge is there: a charge that was taken away is not made again.
            Engine::Delegate<void(float)>::FromLambda(this, [entity](float value) {
                if (!entity.IsDestroyed() && entity.Has<TelekinesisChargeComponent>(true)) entity.Set(TelekinesisChargeComponent{value});
            }),
            0.0f, _particleFadeOutDuration);
    }
    // The list is a copy, so it does not depend on the component removed below. A glow may already
    // be gone together with the renderer it hung on. The delay equals the fade time, so glow and
    // charge end together.
    for (Entity effect : data.Effects) {
        if (!effect.IsDestroyed()) effect.DelayedDestroy(_particleFadeOutDuration, false);
    }

    entity.WantToRemove<ZeroGravityComponent>(this);
    entity.Remove<HoverDataComponent>();
    // The component goes only if this manager's override was taken off, so an object that brought
    // its own duration keeps it for the next time it hovers.
    if (_durationOverride != nullptr && entity.RemoveOverride<TelekinesisHoverDurationComponent>(_durationOverride, false))
        entity.Remove<TelekinesisHoverDurationComponent>();
}

} // namespace WildWeave
