/*
 * Controls the emission rate of particle systems over time and turns particle hits into sounds.
 * ShutDown sets the rate to zero at once and leaves the rest to a delayed call, while the fallout
 * lets a tween write the rate through SetRate. Both work through handles to the system and check
 * them at each use, as it may be gone by then. Work that outlasts a call is tied to its component
 * by a handle or by killing the tween.
 */
#include "game/collision-effects/ParticleEmission.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/collision-effects/TowerSounds.h"
#include "packages/common/timing/DelayedInvoke.h"

namespace Verrin::WildWeave::Rendering {

// ---- ParticleController ----------------------------------------------------------------------------

void ParticleController::Awake() {
    Engine::ParticleSystem* system = GetComponent<Engine::ParticleSystem>();
    _particleSystem = system;
    // ShutDown puts this rate back after a deactivation, so it has to be read before anything sets
    // the rate to zero.
    if (system != nullptr) _initEmissionRate = system->emission().rateOverTimeMultiplier();
}

void ParticleController::ShutDown(bool toDestroy, float lifeTime) {
    Engine::ParticleSystem* system = _particleSystem.Get();
    if (system == nullptr) return;
    system->emission().SetRateOverTimeMultiplier(0.0f);
    // Read before startLifetime is overwritten at the end: particles already in the air keep their
    // old lifetime. With 1 s now and a lifeTime of 3, the wait is 1 s.
    const float wait = system->main().startLifetimeMultiplier();
    const Engine::Handle<ParticleController> self(this);
    Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self, toDestroy] {
        ParticleController* controller = self.Get();
        if (controller == nullptr) return;
        if (toDestroy) {
            Engine::Object::Destroy(&controller->sceneObject());
            return;
        }
        // Deactivated first, then the rate is restored, so the object does not emit again while
        // still visible.
        controller->sceneObject().SetActive(false);
        if (Engine::ParticleSystem* shut = controller->_particleSystem.Get())
            shut->emission().SetRateOverTimeMultiplier(controller->_initEmissionRate);
    }), wait);
    // An exact comparison is fine here, since -1 is a marker that callers pass unchanged and not a
    // computed value.
    if (lifeTime != KeepLifetime) system->main().startLifetime = lifeTime;
}

// ---- ParticleSystemAudioPlayer ---------------------------------------------------------------------

void ParticleSystemAudioPlayer::InjectMembers(Engine::DI::Injector& in) { in.Optional(_audioSpawner); }

void ParticleSystemAudioPlayer::OnParticleCollision(Engine::SceneObject& other) {
    PlayTowerClipAt(_audioSpawner.get(), _AUDIO_OnCollision.Get(), other.transform().position(), Volume, 0.0f,
                    Engine::Random::Range(MinPitch, MaxPitch));
}

// ---- ParticleSystemEmissionFallout -----------------------------------------------------------------

void ParticleSystemEmissionFallout::OnEnable() {
    const Engine::Transform* parent = transform().parent();
    // An object at the scene root has no parent, which leaves the text after the colon empty.
    const std::string parentText = parent == nullptr ? std::string() : parent->sceneObject().name() + " (Transform)";
    Engine::Log::Info(std::string(NoticeStart) + sceneObject().name() + " With parent: " + parentText, &sceneObject());
    // A fade left from an earlier enable would fight this one.
    _fade.Kill();
    // The tween's getter reads _value, so it must hold the starting value before the tween is
    // made.
    _value = _StartingValue;
    // A negative, infinite or NaN _Duration becomes 0. Going from 80 to 20 over 2 s passes 50
    // after 1 s.
    _fade = Engine::Tweens::To(Engine::Delegate<float()>::FromLambda(this, [this] { return _value; }),
                               Engine::Delegate<void(float)>::FromLambda(this, [this](float value) { SetRate(value); }),
                               _EndValue, std::isfinite(_Duration) ? std::max(0.0f, _Duration) : 0.0f);
    _fade.SetEase(Engine::Ease::Linear).SetTarget(this);
}

// The tween's delegates capture this, so it must not outlive the component.
void ParticleSystemEmissionFallout::OnDestroy() { _fade.Kill(); }

void ParticleSystemEmissionFallout::SetRate(float value) {
    // Kept even when the system is gone, so the getter goes on matching the fade.
    _value = value;
    if (Engine::ParticleSystem* system = _REF_particleSystem.Get()) system->emission().SetRateOverTimeMultiplier(value);
}

} // namespace Verrin::WildWeave::Rendering
