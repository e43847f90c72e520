#pragma once
// The whirl over a charging hand: the root component of the whirl's template. Each time its Input
// changes on its own entity it eases toward it: position by clamp01(dt x position speed), rotation
// toward the look rotation of the axis by a spherical step of dt x rotation speed, uniform scale toward
// the radius by clamp01(dt x radius speed), dt the frame's time step; the hand's speed is not used.
//
// Spawned (also when reused from a pool): the emission rate of the particle system on the first child
// as first seen is kept, and set again, undoing the 0 a fading whirl was left with. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace Engine {
class ParticleSystem;
}

namespace WildWeave {

class HandTornadoEffect : public Engine::SceneComponent, public Verrin::Common::ISpawnable {
public:
    // The whirl's placement, on the whirl's own entity; the same fields as the hand's
    // TornadoChargePositionComponent::Input.
    struct Input {
        Engine::Vector3 Position;
        Engine::Vector3 Axis;
        float Radius = 0.0f;
        float Speed = 0.0f;
    };

    HandTornadoEffect();
    ~HandTornadoEffect() override;
    static void CopyFields(const HandTornadoEffect& from, HandTornadoEffect& to);

    void OnSpawned(bool firstSpawn) override;

    void SetLerpSpeeds(float position, float rotation, float radius) noexcept {
        _positionLerpSpeed = position;
        _rotationSlerpSpeed = rotation;
        _radiusLerpSpeed = radius;
    }
    Verrin::Entities::Entity Entity() const noexcept { return _entity; }
    // The particle system on the first child, or null.
    Engine::ParticleSystem* WhirlParticles() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterTornadoFieldTables(); // the stored fields' table
    using InputChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<Input>;
    void OnInputChanged(InputChangedEvent& changed);
    void Listen(Verrin::Entities::Entity entity);
    void StopListening();

    float _positionLerpSpeed = 5.0f;
    float _rotationSlerpSpeed = 1.0f;
    float _radiusLerpSpeed = 5.0f;
    Engine::MinMaxCurve _originalCurve{0.0f};
    Verrin::Entities::Entity _entity;
    // The entity whose Input changes this listens to.
    Verrin::Entities::Entity _listenedEntity;
};

} // namespace WildWeave
