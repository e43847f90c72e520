/*
 * Rewards a ball that reaches the bottom of a cup with a sound, particles and an event. It relies
 * on the layer GolfHole assigns: a ball still on layer Ball is ignored here. Each reward is
 * optional and independent, so an unset sound or particle system does not hold back the event.
 * Nothing is remembered between entries, so coming in again on layer Cup gives the rewards again.
 */
#include "game/courtyard/golf/GolfRewards.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/events/ObjectUsedEvent.h"
#include "game/courtyard/golf/GolfLayers.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

GolfRewards::GolfRewards() {
    static const bool registered = (Engine::ComponentTypes::Register<GolfRewards>(&GolfRewards::CopyFields), true);
    (void)registered;
}

void GolfRewards::CopyFields(const GolfRewards& from, GolfRewards& to) {
    to._audioReward = from._audioReward;
    to._particleReward = from._particleReward;
}

void GolfRewards::OnTriggerEnter(Engine::Collider& other) {
    Engine::SceneObject& object = other.sceneObject();
    if (object.layer() != GolfLayers::Cup) return;
    Verrin::Entities::Entity ball;
    if (!Verrin::Entities::TryGetEntity(other, ball)) return;
    if (Verrin::Audio::AudioAsset* audio = _audioReward.Get()) {
        // Without an entity, or when it has no object, the sound is parented to this component's
        // own transform.
        Engine::SceneObject* holder = _entity.IsNull() ? nullptr : Verrin::Entities::Components::GetGameObject(_entity);
        Engine::Transform& parent = holder != nullptr ? holder->transform() : transform();
        AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(object.transform().position()).WithParent(&parent).Play();
    }
    if (Engine::ParticleSystem* particles = _particleReward.Get()) particles->Play();
    // The ball is passed as the event's source, so it must have been resolved to an entity above.
    if (!_entity.IsNull()) _entity.Event(ObjectUsedEvent{}).From(ball).Invoke();
}

} // namespace WildWeave
