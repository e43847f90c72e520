/*
 * Answers physics contacts with sounds and particle bursts. The contact handlers filter by speed,
 * name or cooldown, then hand a clip list to the shared PlayOn, which restarts the effect's own
 * audio source. The complex answer can instead go through the pooled player, whose null checks sit
 * in PlayTowerClipAt. The plain answer caches its source in Start, while the other two look it up
 * at each contact.
 */
#include "game/collision-effects/ImpactEffects.h"

#include "engine/di/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Transform.h"
#include "game/collision-effects/TowerSounds.h"
#include "game/scavenger/ScavengerManager.h"
#include "packages/audio/AudioGroup.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::WildWeave::Rendering {

void PlayTowerClipAt(Audio::AudioSpawner* player, Engine::AudioClip* clip, Engine::Vector3 at, float volume, float startTime,
                     float pitch) {
    // Callers pass the optional player and a randomly drawn clip unchecked, so both nulls end
    // here.
    if (player == nullptr || clip == nullptr) return;
    player->PlayClipAt(clip, at, volume, Audio::AudioGroup::SFX, startTime, pitch, 1.0f, 0.0f, 0.0f, TowerSoundMaxDistance,
                       false, nullptr, false);
}

// ---- ImpactEffect ----------------------------------------------------------------------------------

void ImpactEffect::showParticles() {
    Engine::SceneObject* effect = _Effect.Get();
    if (effect == nullptr) return;
    // A negative setting counts as zero: -5 emits nothing.
    if (auto* particles = effect->GetComponent<Engine::ParticleSystem>()) particles->Emit(std::max(0, _particleEmission));
}

Engine::AudioSource* ImpactEffect::EffectSource() const {
    Engine::SceneObject* effect = _Effect.Get();
    return effect == nullptr ? nullptr : effect->GetComponent<Engine::AudioSource>();
}

void ImpactEffect::PlayOn(Engine::AudioSource& source, const Clips& clips, float start) const {
    Engine::AudioClip* clip = Common::RandomUtil::GetRandom(clips).Get();
    // Leaving before Stop keeps a sound that is already playing when the draw gives no clip.
    if (clip == nullptr) return;
    // Stopped first, so that a hit while the last one still sounds starts at `start` too.
    source.Stop();
    source.SetClip(clip);
    source.SetTime(start);
    source.SetPitch(Common::GetRandom(_randomPitchRange));
    source.Play();
}

// ---- OnCollisionEffect -----------------------------------------------------------------------------

void OnCollisionEffect::Start() {
    // Handles taken once; changing _Effect later does not change the source this component plays
    // on, though showParticles does read _Effect anew.
    _REF_AudioSource = EffectSource();
    Engine::SceneObject* effect = _Effect.Get();
    _REF_ParticleSystem = effect == nullptr ? nullptr : effect->GetComponent<Engine::ParticleSystem>();
}

void OnCollisionEffect::OnCollisionEnter(const Engine::Collision& collision) {
    // Written as a negated greater-than so that a speed equal to the limit, such as 5.0 against
    // 5.0, is refused, and a NaN speed too.
    if (!(collision.relativeVelocity().magnitude() > _impactRequiredForce)) return;
    // The delayed call holds a handle instead of this, because the component may be destroyed
    // before _visualDelay has passed.
    const Engine::Handle<OnCollisionEffect> self(this);
    Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [self] {
        if (OnCollisionEffect* effect = self.Get()) effect->showParticles();
    }), _visualDelay);
    if (Engine::AudioSource* source = _REF_AudioSource.Get()) PlayOn(*source, _Clips, _audioDelay);
}

// ---- OnCollisionEffectComplex ----------------------------------------------------------------------

void OnCollisionEffectComplex::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_audioSpawner);
    in.Optional(_canyonClue);
}

void OnCollisionEffectComplex::OnCollisionEnter(const Engine::Collision& collision) {
    const float now = Common::VerrinTime::time();
    // With a last impact at 10.0, a hit at 11.5 is still refused and one at 11.6 is taken. The
    // starting value 0 also keeps the first 1.5 s of game time silent.
    if (!(now > _lastImpact + Cooldown)) return;
    const Engine::Collider* other = collision.collider();
    if (other == nullptr) return;
    const std::string& name = other->sceneObject().name();
    const float speed = collision.relativeVelocity().magnitude();
    for (const EffectSegment& segment : _effectSegments) {
        // A hit that is too slow matches no segment, so it leaves the cooldown untouched. An empty
        // _Name is part of every name and matches any object.
        if (name.find(segment._Name) == std::string::npos || !(speed > _impactRequiredForce)) continue;
        Engine::AudioSource* source = EffectSource();
        if (source == nullptr && !segment._Clips.empty()) {
            // The sound is placed at this object, not at the one that hit it.
            PlayTowerClipAt(_audioSpawner.get(), Common::RandomUtil::GetRandom(segment._Clips).Get(), transform().position(),
                            _volume, 0.0f, Common::GetRandom(_randomPitchRange));
        } else if (source != nullptr) {
            PlayOn(*source, segment._Clips, 0.0f);
            // Sits in this branch alone, so a sound through the pooled player does not mark the
            // clue.
            if (_REF_ScavengerClueCanyon && _canyonClue != nullptr) _canyonClue->HasThrownObject = true;
        }
        // The first match ends the search and starts the cooldown, even if its clip list is empty.
        _lastImpact = now;
        return;
    }
}

// ---- OnTriggerEnterEffect --------------------------------------------------------------------------

void OnTriggerEnterEffect::OnTriggerEnter(Engine::Collider& other) {
    const std::string& name = other.sceneObject().name();
    Engine::AudioSource* source = EffectSource();
    if (source == nullptr) return;
    // There is no break: every match restarts the same source, so with two "Rock" segments the
    // second one's clip remains.
    for (const TriggerEffectSegment& segment : _effectSegments)
        if (segment._Name == name) PlayOn(*source, segment._Clips, 0.0f);
}

} // namespace Verrin::WildWeave::Rendering
