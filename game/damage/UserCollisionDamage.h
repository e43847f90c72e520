#pragma once
// Lets a moving part of the user's body damage what it hits: on a contact with a collider on one of
// `_userLayers` whose entity is not the user's own, damage of the part's speed (averaged over the last
// three physics steps) times the multiplier, at most once per half second of game time and only
// above `_minVelocity`.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/physics/Collision.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/collections/MovingAverageFloat.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/Entity.h"
#include "packages/modifiable/Modifiable.h"

namespace Verrin::WildWeave::Damage {

class UserCollisionDamage : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float Cooldown = 0.5f;
    static constexpr int32_t DefaultUserLayers = (1 << 12) | (1 << 21);

    void InjectMembers(Engine::DI::Injector& injector) override;

    UserCollisionDamage() = default;
    // A copy (an instantiated template) keeps the settings, not the speeds seen or the cooldown.
    UserCollisionDamage(const UserCollisionDamage& other);
    static void CopyFields(const UserCollisionDamage& from, UserCollisionDamage& to);

    // Editor data.
    Engine::Transform* optionalVelocityPoint() const noexcept { return _optionalVelocityPoint.Get(); }
    float minVelocity() const noexcept { return _minVelocity; }
    int32_t userLayers() const noexcept { return _userLayers; }
    void SetOptionalVelocityPoint(Engine::Transform* point) { _optionalVelocityPoint = point; }
    void SetMinVelocity(float metresPerSecond) noexcept { _minVelocity = metresPerSecond; }
    void SetUserLayers(int32_t layers) noexcept { _userLayers = layers; }
    ModifiableVars::Modifiable<float>& DamageMultiplier() noexcept { return _damageMultiplier; }

    bool DONotRunCode() const noexcept { return _doNotRunCode; }
    void SetDONotRunCode(bool value) noexcept { _doNotRunCode = value; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    ::Verrin::Entities::Entity _thisEntity;
    Engine::Handle<Engine::Transform> _optionalVelocityPoint;
    float _minVelocity = 0.05f;
    ModifiableVars::Modifiable<float> _damageMultiplier{1.0f};
    bool _doNotRunCode = false;
    int32_t _userLayers = DefaultUserLayers;
    float _timeOfNextAllowedCollision = 0.0f;
    Common::MovingAverageFloat _averageVelocity{3};
    Common::PhysicsBody _physicsBody;
    bool _missingPointLogged = false;
};

} // namespace Verrin::WildWeave::Damage
