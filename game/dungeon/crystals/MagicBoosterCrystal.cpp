/*
 * Carries a booster crystal through arming, one use and, if it is predefined, re-arming. Start or
 * a spawner leads into OnSpawned, which stores the settings and the emission rate; OnTriggerEnter
 * filters by layer and passes on to TryUse. TryUse marks the crystal used before it calls out to
 * other code, then gives the effects, and for a predefined crystal starts a timer that ends in
 * reactivate. _hasBeenUsed and _initialEmissionRate link these steps, so OnSpawned has to read the
 * rate before a use sets it to 0.
 */
#include "game/dungeon/crystals/MagicBoosterCrystal.h"

#include "game/entities/AudioClipComponentExtensions.h"
#include "game/magic/MagicEffectGainedEvent.h"
#include "game/spell-trails/MagicalTrailToHand.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/input/actions/InputSource.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

void MagicBoosterCrystal::InjectMembers(Engine::DI::Injector& in) { in.Optional(_wildWeave); }

void MagicBoosterCrystal::Awake() { ::Verrin::Entities::TryGetEntity(sceneObject(), _entity); }

void MagicBoosterCrystal::Start() {
    if (_isPredefined) OnSpawned(boosterEffectWildWeaveSettings.Get());
}

void MagicBoosterCrystal::OnSpawned(::WildWeave::WildWeaveSettings* settings) {
    boosterEffectWildWeaveSettings = settings;
    Engine::ParticleSystem* particles = _particleSystem.Get();
    // The settings are stored by now, so a crystal without particles is armed all the same.
    if (particles == nullptr) return;
    if (settings != nullptr) particles->main().startColor = settings->ParticleDefaultColor();
    _initialEmissionRate = particles->emission().rateOverTime.constant();
}

void MagicBoosterCrystal::OnTriggerEnter(Engine::Collider& other) {
    if (_layerMaskToTrigger.Contains(other.sceneObject().layer())) TryUse();
}

void MagicBoosterCrystal::TryUse() {
    ::WildWeave::WildWeaveSettings* settings = boosterEffectWildWeaveSettings.Get();
    if (_hasBeenUsed || settings == nullptr) return;
    // Set before the event goes out, so that a second collider, or a listener that sets off
    // another touch, is turned away by the check above.
    _hasBeenUsed = true;
    const Engine::Handle<MagicBoosterCrystal> self(this);
    ::Verrin::Entities::Events::EntityEvents::Invoke(::WildWeave::MagicEffectGainedEvent{settings}, _entity, _entity);
    // A listener of the event may destroy the crystal, and the members used below would go with
    // it, so the handle is asked before going on.
    if (self.Get() == nullptr) return;
    if (::WildWeave::WildWeaveBehavior* wildWeave = _wildWeave.Get())
        if (::WildWeave::HandEnergyCastingEffect* right = wildWeave->GetHandEnergyR())
            wildWeave->RegenerateParticles(right->transform().position(), settings->CastParticlesAmountOnSingleThrow(),
                                           Verrin::Input::InputSource::RightHand);
    if (_PRE_MagicalTrailToHand) {
        const ::Verrin::Entities::Entity effect = ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_PRE_MagicalTrailToHand)
                                                      .WithPosition(transform().position())
                                                      .SpawnedBy(_entity);
        // Spawning runs other code too, so the crystal's existence is checked again before its
        // members are read.
        if (self.Get() == nullptr) return;
        if (Engine::SceneObject* spawned = ::Verrin::Entities::Components::GetGameObject(effect))
            if (auto* trail = spawned->GetComponent<::WildWeave::MagicalTrailToHand>()) trail->Initiate(settings->ParticleDefaultColor());
    }
    if (Verrin::Audio::AudioAsset* audio = settings->EffectGainedAudioAsset())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(transform().position()).SpawnedBy(_entity);
    if (Engine::ParticleSystem* particles = _particleSystem.Get()) particles->emission().rateOverTime = 0.0f;
    if (Engine::SceneObject* gravity = _Gravity.Get()) gravity->SetActive(false);
    if (_isPredefined)
        // The timer holds only a handle: a crystal destroyed before it fires is skipped.
        Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self] {
            if (MagicBoosterCrystal* crystal = self.Get()) crystal->reactivate();
        }), ReactivateDelay);
}

// Puts back the rate that OnSpawned read: 12, say, drops to 0 on use and returns to 12 here. The
// settings were kept, so clearing the flag is enough to arm the crystal again.
void MagicBoosterCrystal::reactivate() {
    if (Engine::ParticleSystem* particles = _particleSystem.Get()) particles->emission().rateOverTime = _initialEmissionRate;
    _hasBeenUsed = false;
    if (Engine::SceneObject* gravity = _Gravity.Get()) gravity->SetActive(true);
}

} // namespace Verrin::WildWeave::TESSERA::Prototypes
