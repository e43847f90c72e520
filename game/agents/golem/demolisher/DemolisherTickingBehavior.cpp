/*
 * Turns the notifications of an ExplosiveTicker into sounds, tweens, spawned effects and physics
 * forces. Enabling hooks the handlers to the ticker and disabling unhooks them; Start gathers the
 * shader clocks that OnTickRemaining later drives. OnTickRemaining also sets two one-shot flags,
 * and the one for the attack cry is what lets FixedUpdate push the bodies. Spawning a sound or an
 * effect can destroy this component, so a handler with more work to do tests a handle to itself
 * first.
 */
#include "game/agents/golem/demolisher/DemolisherTickingBehavior.h"

#include <algorithm>

#include "engine/base/Delegate.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Variations::Demolisher::Code {

using Engine::Vector3;

DemolisherTickingBehavior::DemolisherTickingBehavior() {
    // The function-local static makes the registration run once, on the first default
    // construction.
    static const bool registered =
        (Engine::ComponentTypes::Register<DemolisherTickingBehavior>(&DemolisherTickingBehavior::CopyFields), true);
    (void)registered;
}

// Flags, timers, entities and the subscription keep their in-class defaults, so a copy begins with
// a countdown not yet seen and hooks to the ticker when its own OnEnable runs.
DemolisherTickingBehavior::DemolisherTickingBehavior(const DemolisherTickingBehavior& other)
    : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {
    CopyFields(other, *this);
}

// Copies editor data and leaves the runtime state of `to` untouched. A new editor field needs a
// line here as well as in the field table, or copies keep its default without any error.
void DemolisherTickingBehavior::CopyFields(const DemolisherTickingBehavior& from, DemolisherTickingBehavior& to) {
    to._tickingStart = from._tickingStart;
    to._tickingFinish = from._tickingFinish;
    to._timeWhenAttackAudio = from._timeWhenAttackAudio;
    to._attackAudio = from._attackAudio;
    to._liquidFlowSpeedRange = from._liquidFlowSpeedRange;
    to._chargeExplosionEffect = from._chargeExplosionEffect;
    to._mover = from._mover;
    to._timeWhenSpeedUp = from._timeWhenSpeedUp;
    to._targetSpeed = from._targetSpeed;
    to._speedUpAudio = from._speedUpAudio;
    to._speedUpEffect = from._speedUpEffect;
    to._parentToSpawnSpeedEffect = from._parentToSpawnSpeedEffect;
    to._madness = from._madness;
    to._forceCurve = from._forceCurve;
    to._timeRange = from._timeRange;
    to._sidewaysForce = from._sidewaysForce;
    to._upwardsForce = from._upwardsForce;
    to._audioSource = from._audioSource;
    to._combinedMaterial = from._combinedMaterial;
    to._explosiveTicker = from._explosiveTicker;
    to._light = from._light;
}

void DemolisherTickingBehavior::InjectMembers(Engine::DI::Injector& in) { in.Optional(_injectedEntity); }

// Looks the entity up on first need and caches it. While both the lookup and the injected entity
// give null, the next call tries again.
Verrin::Entities::Entity DemolisherTickingBehavior::SoundSource() {
    if (_entity.IsNull()) {
        Verrin::Entities::Entity found;
        _entity = Verrin::Entities::TryGetEntity(sceneObject(), found) ? found : _injectedEntity;
    }
    return _entity;
}

void DemolisherTickingBehavior::Start() {
    _resetShaderTimes.clear();
    const auto* combined = _combinedMaterial.Get();
    if (combined == nullptr) return;
    for (const Engine::Handle<Engine::Renderer>& entry : combined->GetRenderers()) {
        Engine::Renderer* renderer = entry.Get();
        if (renderer == nullptr) continue;
        if (auto* clock = renderer->GetComponent<::Verrin::Rendering::ResetShaderTime>()) _resetShaderTimes.emplace_back(clock);
    }
}

void DemolisherTickingBehavior::OnEnable() {
    // Keeps a repeated enable from hooking the handlers twice, which would double the sounds.
    Unsubscribe();
    Explosive::ExplosiveTicker* ticker = _explosiveTicker.Get();
    if (ticker == nullptr) return;
    ticker->TickStartBeforeDelay.Add(Engine::Action::From<&DemolisherTickingBehavior::OnTickStartBeforeDelay>(this));
    ticker->Tick.Add(Engine::Action::From<&DemolisherTickingBehavior::OnTick>(this));
    ticker->TickRemaining.Add(Engine::Delegate<void(float, float)>::From<&DemolisherTickingBehavior::OnTickRemaining>(this));
    ticker->TickEndBeforeDelay.Add(Engine::Action::From<&DemolisherTickingBehavior::OnTickEndBeforeDelay>(this));
    ticker->TickEndAfterDelay.Add(Engine::Action::From<&DemolisherTickingBehavior::OnTickEndAfterDelay>(this));
    _subscribedTicker = ticker;
}

void DemolisherTickingBehavior::OnDisable() { Unsubscribe(); }

void DemolisherTickingBehavior::Unsubscribe() {
    Explosive::ExplosiveTicker* ticker = _subscribedTicker.Get();
    // Cleared before the null test, so a second call does nothing. The handle is kept apart from
    // _explosiveTicker so that removal reaches the ticker that was hooked even if that field has
    // changed since. The delegates below pair the same methods and object as in OnEnable; the two
    // lists must stay in step.
    _subscribedTicker = {};
    if (ticker == nullptr) return;
    ticker->TickStartBeforeDelay.Remove(Engine::Action::From<&DemolisherTickingBehavior::OnTickStartBeforeDelay>(this));
    ticker->Tick.Remove(Engine::Action::From<&DemolisherTickingBehavior::OnTick>(this));
    ticker->TickRemaining.Remove(Engine::Delegate<void(float, float)>::From<&DemolisherTickingBehavior::OnTickRemaining>(this));
    ticker->TickEndBeforeDelay.Remove(Engine::Action::From<&DemolisherTickingBehavior::OnTickEndBeforeDelay>(this));
    ticker->TickEndAfterDelay.Remove(Engine::Action::From<&DemolisherTickingBehavior::OnTickEndAfterDelay>(this));
}

::WildWeave::AudioEntity DemolisherTickingBehavior::Emit(::Verrin::Audio::AudioAsset* audio) {
    const Verrin::Entities::Entity source = SoundSource();
    if (audio == nullptr || source.IsNull()) return {};
    return ::WildWeave::AudioClipComponentExtensions::EmitSound(source, *audio).WithMaxDistance(SoundMaxDistance).Play();
}

void DemolisherTickingBehavior::Spawn(const ::Verrin::Common::Prefab& effect, Engine::Transform* parent) {
    if (!effect || parent == nullptr) return;
    ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(effect).WithParent(parent).SpawnedBy(SoundSource());
}

// The axes are drawn independently and the result is not normalized, so its length varies the push
// too: (1, 0, 1) is about 1.41 long, (0.1, 0, 0) just 0.1.
void DemolisherTickingBehavior::PickRandomVector() {
    randomVector = Vector3(Engine::Random::Range(-1.0f, 1.0f), 0.0f, Engine::Random::Range(-1.0f, 1.0f));
}

void DemolisherTickingBehavior::OnTickStartBeforeDelay() { Emit(_tickingStart.Get()); }

void DemolisherTickingBehavior::OnTick() {
    if (Engine::AudioSource* source = _audioSource.Get()) source->Play();
    const auto* combined = _combinedMaterial.Get();
    if (Engine::Material* material = combined != nullptr ? combined->GetSharedMaterial() : nullptr) {
        // Starting from this colour and not the current one keeps a tick that lands mid-blink from
        // multiplying an already bright value: 0.1 goes to 1.0 and back, not on to 10.
        const Engine::Color start = combined->GetStartColor();
        Engine::TweenManager::Kill(material);
        Engine::Sequence blink = Engine::Tweens::CreateSequence();
        blink.Append(Engine::Tweens::MaterialColor(*material, start * BlinkColorMultiplier, BlinkDuration))
            .Append(Engine::Tweens::MaterialColor(*material, start, BlinkDuration));
        // Tagging the sequence with the material lets the Kill of the next tick find it; two
        // blinks at once would fight over the colour.
        blink.SetTarget(material);
    }
    if (Engine::Light* light = _light.Get()) {
        Engine::TweenManager::Kill(light);
        Engine::Sequence blink = Engine::Tweens::CreateSequence();
        blink.Append(Engine::Tweens::LightIntensity(*light, BlinkLightIntensity, BlinkDuration).SetEase(Engine::Ease::OutQuad))
            .Append(Engine::Tweens::LightIntensity(*light, 0.0f, BlinkDuration).SetEase(Engine::Ease::OutQuad));
        blink.SetTarget(light);
    }
}

void DemolisherTickingBehavior::OnTickRemaining(float timeRemaining, float timeRemainingRatio) {
    const Engine::Handle<DemolisherTickingBehavior> self(this);
    // The test is strict: with 3.5 set, a report of exactly 3.5 does nothing yet. If the first
    // report is already under both thresholds, cry and speed-up follow in the same call.
    if (!_hasPlayedAttackAudio && timeRemaining < _timeWhenAttackAudio && _attackAudio.Get() != nullptr) {
        // Set before Emit, so a notification raised during the spawn cannot play the cry again.
        _hasPlayedAttackAudio = true;
        _attackAudioEntity = Emit(_attackAudio.Get());
        // The sound's spawn raised events: this component may have gone with its object.
        if (self.Get() == nullptr) return;
        PickRandomVector();
    }
    if (!_hasSpedUp && timeRemaining < _timeWhenSpeedUp) {
        _hasSpedUp = true;
        if (Agents::Golem::GolemMover* mover = _mover.Get()) {
            // The tween outlives this call, so it holds a handle: if the mover goes within the 0.5
            // s, the getter gives 0 and the setter does nothing.
            const Engine::Handle<Agents::Golem::GolemMover> target(mover);
            Engine::Tweens::To(Engine::Delegate<float()>::FromLambda(this, [target] {
                                   const auto* m = target.Get();
                                   return m != nullptr ? m->MaxSpeedBase() : 0.0f;
                               }),
                               Engine::Delegate<void(float)>::FromLambda(this,
                                                                         [target](float value) {
                                                                             if (auto* m = target.Get()) m->SetMaxSpeedBase(value);
                                                                         }),
                               _targetSpeed, SpeedUpDuration)
                .SetTarget(mover);
        }
        Emit(_speedUpAudio.Get());
        if (self.Get() == nullptr) return;
        Spawn(_speedUpEffect, _parentToSpawnSpeedEffect.Get());
        if (self.Get() == nullptr) return;
    }
    // Clamping keeps the flow inside the range. With a range of 1 to 3, a ratio of 0.25 gives 1 +
    // 2 * 0.25 = 1.5, and 1.2 counts as 1 and gives 3.
    const float ratio = std::clamp(timeRemainingRatio, 0.0f, 1.0f);
    const float flow = _liquidFlowSpeedRange.min + (_liquidFlowSpeedRange.max - _liquidFlowSpeedRange.min) * ratio;
    for (const Engine::Handle<::Verrin::Rendering::ResetShaderTime>& entry : _resetShaderTimes)
        if (::Verrin::Rendering::ResetShaderTime* clock = entry.Get()) clock->SetTimeMultiplier(flow);
}

void DemolisherTickingBehavior::OnTickEndBeforeDelay() {
    const Engine::Handle<DemolisherTickingBehavior> self(this);
    Emit(_tickingFinish.Get());
    if (self.Get() == nullptr) return;
    Spawn(_chargeExplosionEffect, &transform());
    if (self.Get() == nullptr) return;
    const auto* combined = _combinedMaterial.Get();
    if (Engine::Material* material = combined != nullptr ? combined->GetSharedMaterial() : nullptr) {
        // Stops a blink still running, which would pull the colour back down. The new tween has no
        // return leg, so the material stays bright.
        Engine::TweenManager::Kill(material);
        Engine::Tweens::MaterialColor(*material, combined->GetStartColor() * BlinkColorMultiplier, BlinkDuration);
    }
    if (Engine::Light* light = _light.Get()) {
        Engine::TweenManager::Kill(light);
        // 0.05 s up, 8 s held and 0.05 s down: the light is dark again about 8.1 s after this
        // call.
        Engine::Sequence glow = Engine::Tweens::CreateSequence();
        glow.Append(Engine::Tweens::LightIntensity(*light, BlinkLightIntensity, BlinkDuration).SetEase(Engine::Ease::OutQuad))
            .AppendInterval(ChargeLightHold)
            .Append(Engine::Tweens::LightIntensity(*light, 0.0f, BlinkDuration));
        glow.SetTarget(light);
    }
}

void DemolisherTickingBehavior::OnTickEndAfterDelay() {
    if (_attackAudioEntity.IsValid()) _attackAudioEntity.Stop();
}

void DemolisherTickingBehavior::FixedUpdate() {
    // Nothing in this class clears the flag again, so the pushing does not stop with the
    // countdown.
    if (!_hasPlayedAttackAudio || _madness.empty()) return;
    // _timerChange is a point in game time, not a duration: a redraw at 12.0 that draws 0.4 holds
    // the direction until time passes 12.4.
    if (Engine::Time::time() > _timerChange) {
        _timerChange = Engine::Time::time() + ::Verrin::Common::GetRandom(_timeRange);
        PickRandomVector();
    }
    const float curve = _forceCurve.Evaluate(_timer);
    for (const Engine::Handle<Engine::ArticulationBody>& entry : _madness) {
        Engine::ArticulationBody* body = entry.Get();
        if (body == nullptr) continue;
        body->AddForce(Vector3::up() * _upwardsForce);
        // With randomVector (0.5, 0, -1), force 40 and a curve value of 0.5 this push is (10, 0,
        // -20). The upward push above ignores the curve.
        body->AddForce(randomVector * _sidewaysForce * curve);
    }
    // Advanced after use, so the first push reads the curve at 0.
    _timer += Engine::Time::fixedDeltaTime();
}

} // namespace Verrin::WildWeave::Variations::Demolisher::Code
