#pragma once
// Makes a physics object hurt what it hits hard enough: when a collision of its object begins, Kinetic
// damage of the relative impact speed times `_damageMultiplier` goes from this object's entity (its own
// or its nearest ancestor's) to the entity of the collider hit.
//
// Ignored: contacts while DONotRunCode is set, with colliders on layers 12 or 21 (LayersToIgnore), at
// a relative speed not above `_minVelocity`, and within Cooldown of the last hit that damaged an
// entity, or of the component's creation. A hit on a collider without an entity starts no cooldown.
// Game time.
#include <cstdint>

#include "engine/physics/Collision.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class EntityCollisionDamage : public Engine::SceneComponent {
public:
    static constexpr float Cooldown = 0.5f;
    static constexpr int32_t LayersToIgnore = 2101248; // layers 12 and 21

    bool DONotRunCode() const noexcept { return _doNotRunCode; }
    void SetDONotRunCode(bool value) noexcept { _doNotRunCode = value; }

    // Editor data.
    void SetMinVelocity(float metresPerSecond) noexcept { _minVelocity = metresPerSecond; }
    void SetDamageMultiplier(float damagePerMetrePerSecond) noexcept { _damageMultiplier = damagePerMetrePerSecond; }

protected:
    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Verrin::Entities::Entity _thisEntity;
    float _minVelocity = 0.05f;
    float _damageMultiplier = 1.0f;
    bool _doNotRunCode = false;
    float _timeOfNextAllowedCollision = 0.0f;
};

} // namespace WildWeave
