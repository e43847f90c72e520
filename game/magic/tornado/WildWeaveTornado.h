#pragma once
// The thrown tornado: the root component of the tornado's template. Spawned with a spawn velocity, it
// drives its physics body with a constant force along its own forward axis (the throw's direction,
// as it is spawned looking along the throw) of spawn velocity multiplier x the spawn speed x the
// current speed modifier, every physics step; spawned without one it stands. Every spawn asks for a
// camera shake on its own entity. What the tornado does to what it meets is the template's other
// components'. Main thread only.
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/user/CameraShakeEffectSettings.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/entities/core/Entity.h"
#include "packages/modifiable/Modifiable.h"

namespace WildWeave {

class WildWeaveTornado : public Engine::SceneComponent,
                         public Engine::IInjectableComponent,
                         public Verrin::Common::ISpawnable {
public:
    WildWeaveTornado();
    static void CopyFields(const WildWeaveTornado& from, WildWeaveTornado& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnSpawned(bool firstSpawn) override;

    // Editor data.
    void SetSpawnVelocityMultiplier(float multiplier) noexcept { _spawnVelocityMultiplier = multiplier; }
    void SetCameraShakeEffectSettings(Verrin::WildWeave::User::CameraShakeEffectSettings settings) {
        _cameraShakeEffectSettings = std::move(settings);
    }
    void SetBody(Engine::RigidBody* body) noexcept { _body = body; }

    Verrin::ModifiableVars::Modifiable<float>& SpeedModifier() noexcept { return _speedModifier; }
    // The force along the forward axis in force this flight, 0 when spawned without a velocity.
    float DefaultForce() const noexcept { return _defaultForce; }

protected:
    void FixedUpdate() override;

private:
    friend void RegisterTornadoFieldTables(); // the stored fields' table
    float _spawnVelocityMultiplier = 4000.0f;
    Verrin::WildWeave::User::CameraShakeEffectSettings _cameraShakeEffectSettings;
    Verrin::ModifiableVars::Modifiable<float> _speedModifier{1.0f};
    Engine::Handle<Engine::RigidBody> _body;
    Verrin::Entities::Entity _entity;
    float _defaultForce = 0.0f;
};

} // namespace WildWeave
