#pragma once
// Makes an object hurt itself when it hits something hard enough: on each collision that starts, the
// object's entity takes direct kinetic damage of the contact's relative speed x _damageMultiplier, from
// itself, unless the other object lies on a layer of _layersNotToRegister, belongs to the same root
// entity as this object, the speed is not above _minVelocity, or the game time has not passed the next
// allowed collision. That time starts 0.5 s after the component wakes (a placed object settling does not
// hurt itself) and is set 0.5 s ahead after every hit that damaged an entity. An object without an
// entity is never hurt. Main thread only.
#include "engine/physics/Collision.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel {

class SelfDamageCollision : public Engine::SceneComponent {
public:
    static constexpr float Cooldown = 0.5f;

    float TimeOfNextAllowedCollision() const noexcept { return _timeOfNextAllowedCollision; }

    // Editor data.
    float _minVelocity = 0.05f;
    float _damageMultiplier = 1.0f;
    Engine::LayerMask _layersNotToRegister;

protected:
    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    float _timeOfNextAllowedCollision = 0.0f;
};

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel
