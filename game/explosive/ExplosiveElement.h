#pragma once
// A set piece that blows up: with damage and push around it (ExplosionDamageAndForce), its sound and
// effect, ExplosionEvent and ExplosionCameraShakeEvent on its entity, and (by default) its entity's
// destruction from the explosion's source.
//
// While enabled, and only with OnDeath among _explodeModes, the death of its entity (after band, order 0)
// sets it off; TriggerExplode does so only with Manual set. It goes off once in its life: the first
// request sets _hasExploded at once, also when the blast itself waits _delay scaled seconds on the
// routine host (an element destroyed meanwhile is skipped). Main thread only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Explosive {

enum class ExplodeModes : int32_t { OnDeath = 1, Manual = 2 };

constexpr ExplodeModes operator|(ExplodeModes a, ExplodeModes b) noexcept {
    return static_cast<ExplodeModes>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasMode(ExplodeModes modes, ExplodeModes mode) noexcept {
    return (static_cast<int32_t>(modes) & static_cast<int32_t>(mode)) != 0;
}

class ExplosiveElement : public Engine::SceneComponent, public Common::IGetComponentAttributeContainer {
public:
    ExplosiveElement();
    ~ExplosiveElement() override;
    // Copies take the editor fields and start unexploded, with no listener.
    static void CopyFields(const ExplosiveElement& from, ExplosiveElement& to);

    // Editor data.
    ExplodeModes _explodeModes = ExplodeModes::OnDeath;
    Common::Prefab _explosiveEffectPrefab;
    Engine::Handle<Audio::AudioAsset> _explosionAudio;
    float _explosionRadius = 5.0f;
    float _explosionForceRadius = 5.0f;
    float _explosionForce = 500.0f;
    float _randomizedExplosionPosRadius = 0.05f;
    bool _destroySelfOnExplode = true;
    float _explosionDamageAmount = 10000.0f;
    bool _useRelativeVelocity = true;
    float _delay = 0.0f;
    float _userDamageMultiplier = 1.0f;
    float _otherEntityDamageMultiplier = 1.0f;
    float _enemyForceMultiplier = 1.0f;

    // Only with Manual set.
    void TriggerExplode(Verrin::Entities::Entity sourceEntity);
    // Once: now, or after _delay.
    void SetupExplode(Verrin::Entities::Entity sourceEntity);
    // The blast itself, unguarded.
    void Explode(Verrin::Entities::Entity sourceEntity);

    // The death of its entity (a listener method: the dispatch keeps no pointer to the component).
    void OnEntityEvent(::WildWeave::EntityKilledEvent& killed, Verrin::Entities::Entity target,
                       Verrin::Entities::Entity source);

    bool HasExploded() const noexcept { return _hasExploded; }
    Verrin::Entities::Entity ThisEntity() const noexcept { return _entity; }

    // Finds the entity of its object.
    void Run() override;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _hasExploded = false;
    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _subscribedEntity;
};

} // namespace Verrin::WildWeave::Explosive
