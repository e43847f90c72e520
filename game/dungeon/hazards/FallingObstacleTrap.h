#pragma once
// A trap whose obstacle waits 10 units above its landing point and drops once when something on
// _layerMask enters the trap's trigger (forwarded by a TriggerBroadcaster aimed at this object). The
// landing point is the obstacle's position when the trap starts. The drop takes 2 s, accelerating
// (cubic ease-in); on arrival OnFall bursts the particles, shakes the obstacle's rotation and plays the
// thump through the pooled audio player when one is bound. The trap falls once; later entries do
// nothing. A trap without an obstacle ignores every entry. Main thread only.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/tower-services/ITriggerCasterReceiver.h"
#include "packages/audio/AudioSpawner.h"

namespace TESSERA::Code::Snippets {

class FallingObstacleTrap : public Engine::SceneComponent,
                            public Engine::IInjectableComponent,
                            public ::WildWeave::TowerServices::ITriggerCasterReceiver {
public:
    static constexpr float LiftHeight = 10.0f;
    static constexpr float FallDuration = 2.0f;
    static constexpr int ImpactParticleCount = 150;
    static constexpr float ShakeDuration = 0.5f;
    static constexpr float ShakeStrength = 1.25f;
    static constexpr int ShakeVibrato = 10;
    static constexpr float ShakeRandomness = 90.0f;
    static constexpr float ThumpMaxDistance = 30.0f;

    // The pooled audio player, optional.
    void InjectMembers(Engine::DI::Injector& in) override;

    void OnTriggerCasterEnter(Engine::Collider& other) override;
    void OnFall();

    bool HasFallen() const noexcept { return _HasFallen; }
    Engine::Vector3 ObstacleGoal() const noexcept { return _ObstacleGoal; }

    // Editor data.
    Engine::Handle<Engine::ParticleSystem> _ObstacleParticles;
    Engine::Handle<Engine::SceneObject> _Obstacle;
    Engine::LayerMask _layerMask;
    Engine::Handle<Engine::AudioClip> _thumpClip;
    std::shared_ptr<Verrin::Audio::AudioSpawner> _audioSpawner;

protected:
    void Start() override;

private:
    Engine::Vector3 _ObstacleGoal;
    bool _HasFallen = false;
};

} // namespace TESSERA::Code::Snippets
