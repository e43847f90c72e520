/*
 * Plays the Larvops's reactions as routines that hold their reaction weakly and lock it again
 * after each wait, so a routine ends quietly once its reaction is gone. OnStart launches the
 * routine and OnInterruption stops it; for the damaged and death reactions, Loosen frees the body
 * during the routine and OnEnd gives control back through Restore. Those two also share
 * TumbleNoise and the glow of one material, whose tweens are keyed by that material so that a
 * later reaction can kill an earlier one's. Finish(true) reports failure and Finish(false)
 * success.
 */
#include "game/agents/larvops/LarvopsReactions.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tweens.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/components/PointOfInterestComponent.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents::Larvops::Actions {

using Verrin::Entities::Entity;

namespace {

constexpr float ClipFade = 0.25f;

// Built on first use and then kept, so the property name is looked up once and not during static
// initialisation.
const Engine::ShaderPropertyId& EmissionColor() {
    static const Engine::ShaderPropertyId id("_EmissionColor");
    return id;
}

void PlayFrom(Entity entity, Audio::AudioAsset* audio) {
    if (audio == nullptr || entity.IsNull() || entity.IsDestroyed()) return;
    ::WildWeave::AudioClipComponentExtensions::EmitSound(entity, *audio).Play();
}

// When the clip's pass ends (not when another clip fades it out first), the player stops and the eyes
// blink again.
Engine::Routine StopAtClipEnd(Engine::Handle<Engine::AnimationPlayer> player, Engine::Handle<Engine::LookAtAnimator> eyes,
                              Engine::Task<> finished) {
    while (!finished.IsCompleted()) co_yield nullptr;
    // Another clip has taken over the player by now, so stopping it here would cut that clip off.
    if (!finished.IsCompletedSuccessfully()) co_return;
    if (Engine::AnimationPlayer* p = player.Get()) p->Stop();
    if (Engine::LookAtAnimator* e = eyes.Get()) e->SetBlinking(true);
}

// Blinking off and the clip faded in at fixed speed; with stopAtEnd, player stopped and blinking back
// on at the clip's end.
void PlayClip(Engine::AnimationPlayer* player, Engine::LookAtAnimator* eyes, Engine::AnimationClip* clip, bool stopAtEnd) {
    if (eyes != nullptr) eyes->SetBlinking(false);
    if (player == nullptr || clip == nullptr) return;
    const std::shared_ptr<Engine::ClipState> state = player->Play(clip, ClipFade, Engine::FadeMode::FixedSpeed);
    if (stopAtEnd)
        Common::CoroutineStarter::Start(StopAtClipEnd(Engine::Handle<Engine::AnimationPlayer>(player),
                                                      Engine::Handle<Engine::LookAtAnimator>(eyes), player->WaitUntilFinished(state)));
}

// Null means there is no glow to animate; callers skip their tweens then.
Engine::Material* SharedMaterial(const ::WildWeave::CombineMaterialsToSingleInstance* materials) {
    return materials == nullptr ? nullptr : materials->GetSharedMaterial();
}

// No gravity, no lift, light linear and no angular damping: the body tumbles freely.
void Loosen(Engine::RigidBody* body, IHover* hover, AI::Interfaces::IMotion* motion, AI::Interfaces::IGaze* gaze) {
    if (body != nullptr) {
        body->SetDrag(1.0f);
        body->SetAngularDrag(0.0f);
        body->SetUseGravity(false);
    }
    // The hover's whole scene object is switched off, so Restore has to switch it on again or the
    // Larvops stays without lift.
    if (hover != nullptr)
        if (Engine::SceneObject* lift = hover->_GameObject()) lift->SetActive(false);
    // Both targets are dropped for good: Restore does not bring them back, so whatever runs next
    // must set its own.
    if (motion != nullptr) motion->ResetTargets();
    if (gaze != nullptr) gaze->ResetGazeTarget();
}

// Writes fixed values instead of ones saved by Loosen. It can therefore run twice, or without a
// Loosen before it as in InterruptOnly mode, and still leave the same body. A change to the body's
// normal damping has to be made here too.
void Restore(Engine::RigidBody* body, IHover* hover) {
    if (body != nullptr) {
        body->SetUseGravity(true);
        body->SetDrag(0.65f);
        body->SetAngularDrag(0.05f);
    }
    if (hover != nullptr)
        if (Engine::SceneObject* lift = hover->_GameObject()) lift->SetActive(true);
}

// The range is not an interval to stay within: min and max are two speeds that turn the time into
// the two noise coordinates. The clamp holds the result in -1 to 1 even if the noise strays
// slightly outside 0 to 1. A noise value of 0.75 gives 0.75 × 2 - 1 = 0.5.
float NoiseAxis(float t, Common::Range range) {
    return Engine::Mathf::Clamp01(Engine::Mathf::PerlinNoise(t * range.min, t * range.max)) * 2.0f - 1.0f;
}

} // namespace

// All axes use the same time, so two axes with equal ranges get equal values and the push runs
// along their diagonal. Different ranges are what make the directions independent. With axis
// values 0.5, -0.2 and 0 and a multiplier of 10, the force is (5, -2, 0).
Engine::Vector3 TumbleNoise(float t, Common::Range x, Common::Range y, Common::Range z, float multiplier) {
    return Engine::Vector3(NoiseAxis(t, x), NoiseAxis(t, y), NoiseAxis(t, z)) * multiplier;
}

// ---- Spotted ----

void LarvopsUserSpottedReaction::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_perception);
    in.Optional(_animancer);
    in.Optional(_eyesAnimator);
    in.Optional(_thisEntity);
}

void LarvopsUserSpottedReaction::OnStart() { _activatorCoroutine = Common::CoroutineStarter::Start(Sequence(weak_from_this())); }

void LarvopsUserSpottedReaction::OnInterruption() {
    if (_activatorCoroutine.IsRunning()) Common::CoroutineStarter::Stop(_activatorCoroutine);
}

// The first block ends before the wait, which releases the strong reference; held across the wait,
// it would keep the reaction alive for the whole delay. The second lock then finds out whether the
// reaction still exists.
Engine::Routine LarvopsUserSpottedReaction::Sequence(std::weak_ptr<LarvopsUserSpottedReaction> weak) {
    {
        std::shared_ptr<LarvopsUserSpottedReaction> self = weak.lock();
        if (!self) co_return;
        PlayClip(self->_animancer.Get(), self->_eyesAnimator.Get(), self->SpotsUserAnimation.Get(), true);
        PlayFrom(self->_thisEntity, self->SpotsUser.Get());
    }
    co_yield Engine::WaitForSeconds{MumbleDelay};
    std::shared_ptr<LarvopsUserSpottedReaction> self = weak.lock();
    if (!self) co_return;
    PlayFrom(self->_thisEntity, self->SpotsUserMumbling.Get());
    // Succeeds as soon as the mutter has been started, without waiting for the sound to end.
    self->Finish(false);
}

// ---- Damaged ----

void LarvopsDamagedReaction::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_perception);
    in(_gaze);
    in(_motion);
    in(_hover);
    in.Optional(_thisEntity);
    in.Optional(_animancer);
    in.Optional(_eyesAnimator);
    in.Optional(_combinedMaterials);
}

// The raw pointer is read from the member because the parameter is empty after the move. The copy
// lives as long as this reaction or until the next call replaces it, so Settings must not be
// handed on to anything that outlives it.
void LarvopsDamagedReaction::OwnSettings(std::unique_ptr<LarvopsDamagedReactionScriptableObject> settings) {
    _ownedSettings = std::move(settings);
    Settings = _ownedSettings.get();
}

void LarvopsDamagedReaction::OnStart() {
    const LarvopsDamagedReactionScriptableObject* settings = Settings.Get();
    if (settings == nullptr) {
        Engine::Log::Error("A Larvops damaged reaction was started without its settings.");
        Finish(true);
        return;
    }
    // Returns before the sequence is started, so there is no clip, no glow change and no loosened
    // body. With a recovery of 1 s and a draw of 2 s, it succeeds after 3 s.
    if (settings->InterruptOnly()) {
        std::weak_ptr<LarvopsDamagedReaction> weak = weak_from_this();
        _interruptOnlyFinish = Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this,
                                                                                                [weak] {
                                                                                                    // The delayed call can come after the reaction has
                                                                                                    // gone or ended, so both are checked before
                                                                                                    // finishing it.
                                                                                                    if (auto self = weak.lock(); self && self->IsLive())
                                                                                                        self->Finish(false);
                                                                                                }),
                                                                   settings->SpinRecoveryTime() + Common::GetRandom(settings->SpinTime()));
        return;
    }
    _activatorCoroutine = Common::CoroutineStarter::Start(Sequence(weak_from_this()));
}

// Only one of the two is pending, depending on the mode; both are dealt with here so the mode need
// not be known.
void LarvopsDamagedReaction::OnInterruption() {
    if (_activatorCoroutine.IsRunning()) Common::CoroutineStarter::Stop(_activatorCoroutine);
    _interruptOnlyFinish.Cancel();
}

// Cancels here as well because a reaction can end without being interrupted.
void LarvopsDamagedReaction::OnEnd() {
    _interruptOnlyFinish.Cancel();
    Restore(Rigidbody.Get(), _hover.Get());
}

// Each block locks the reaction, works and lets go before the next yield. Only the drawn spin and
// the timers are kept across frames, as plain locals.
Engine::Routine LarvopsDamagedReaction::Sequence(std::weak_ptr<LarvopsDamagedReaction> weak) {
    float spin = 0.0f;
    {
        std::shared_ptr<LarvopsDamagedReaction> self = weak.lock();
        if (!self) co_return;
        const LarvopsDamagedReactionScriptableObject* settings = self->Settings.Get();
        if (settings == nullptr) co_return;
        PlayClip(self->_animancer.Get(), self->_eyesAnimator.Get(), self->DamagedAnimation.Get(), true);
        spin = self->_spin = Common::GetRandom(settings->SpinTime());
        const ::WildWeave::CombineMaterialsToSingleInstance* materials = self->_combinedMaterials.Get();
        if (Engine::Material* material = SharedMaterial(materials)) {
            // Read before the tweens start, because it is both the base for the dimmed colour and
            // the colour to come back to.
            const Engine::Color start = materials->GetEmissionStartColor();
            // An older tween on this material would go on writing the same colour and fight the
            // new one.
            Engine::TweenManager::Kill(material);
            Engine::Sequence dim = Engine::Tweens::CreateSequence();
            // Dims during the spin and brightens during the recovery, so the glow follows the
            // body's two phases. A red of 2 falls to 0.3 over the spin, then climbs back to 2.
            dim.Append(Engine::Tweens::MaterialColor(*material, start * EmissionDimFactor, EmissionColor(), spin));
            dim.Append(Engine::Tweens::MaterialColor(*material, start, EmissionColor(), settings->SpinRecoveryTime()));
            // Keyed by the material, so the next change's Kill stops it.
            dim.SetTarget(material);
        }
        Loosen(self->Rigidbody.Get(), self->_hover.Get(), self->_motion.Get(), self->_gaze.Get());
    }
    float timer = 0.0f;
    // The timer advances before the push, so the first push comes without waiting a frame, and a
    // spin of 0 skips the loop. With a spin of 0.05 s and frames of 0.02 s, the pushes come at
    // 0.02, 0.04 and 0.06.
    while (timer < spin) {
        timer += Engine::Time::deltaTime();
        {
            std::shared_ptr<LarvopsDamagedReaction> self = weak.lock();
            if (!self) co_return;
            const LarvopsDamagedReactionScriptableObject* settings = self->Settings.Get();
            Engine::RigidBody* body = self->Rigidbody.Get();
            // A missing body or missing settings only drops the push; the timer still runs, so the
            // reaction keeps its length.
            if (settings != nullptr && body != nullptr)
                body->AddForce(TumbleNoise(Engine::Time::time(), settings->PerlinXMultiplier(), settings->PerlinYMultiplier(),
                                           settings->PerlinZMultiplier(), settings->NoiseMultiplier()));
        }
        co_yield nullptr;
    }
    float recovery = 0.0f;
    {
        std::shared_ptr<LarvopsDamagedReaction> self = weak.lock();
        if (!self) co_return;
        if (Engine::RigidBody* body = self->Rigidbody.Get()) {
            // Stronger damping slows the tumble during the recovery. Gravity and hover stay off
            // until OnEnd.
            body->SetDrag(2.0f);
            body->SetAngularDrag(0.5f);
        }
        // Stays 0 if the settings are gone, which makes the recovery wait as short as possible.
        if (const LarvopsDamagedReactionScriptableObject* settings = self->Settings.Get()) recovery = settings->SpinRecoveryTime();
    }
    co_yield Engine::WaitForSeconds{recovery};
    std::shared_ptr<LarvopsDamagedReaction> self = weak.lock();
    if (!self) co_return;
    self->LookAtMostInterestingPart();
    self->Finish(false);
}

// Picks the child with the highest factor above 0. The first one wins a tie: factors 0.2, 0.8 and
// 0.8 choose the second child. Children without the component, or with a factor of 0 or less, are
// passed over, and if none is left the gaze is not touched.
void LarvopsDamagedReaction::LookAtMostInterestingPart() {
    if (SourceEntity.IsNull() || SourceEntity.IsDestroyed()) return;
    Entity best;
    float bestFactor = 0.0f;
    for (Entity child : SourceEntity.GetDirectChildren()) {
        Verrin::Entities::PointOfInterestComponent interest;
        if (!child.TryGet(interest) || interest.InterestFactor() <= bestFactor) continue;
        best = child;
        bestFactor = interest.InterestFactor();
    }
    Engine::Transform* transform = nullptr;
    AI::Interfaces::IGaze* gaze = _gaze.Get();
    if (best.IsNull() || gaze == nullptr || !Entities::Components::TryGetTransform(best, transform) || transform == nullptr) return;
    gaze->SetGazeTarget(transform);
}

// ---- Death ----

LarvopsDeathReaction::~LarvopsDeathReaction() { StopListening(); }

// The collision delegate is optional: without it the spin cannot be cut short by a crash and runs
// its full length.
void LarvopsDeathReaction::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_perception);
    in(_gaze);
    in(_motion);
    in(_hover);
    in.Optional(_thisEntity);
    in.Optional(_animancer);
    in.Optional(_eyesAnimator);
    in.Optional(_combinedMaterials);
    in.Optional(_collisionEnter);
    in.Optional(_rigidbody);
}

// The injected body comes first, and the one set by the reaction system is the fallback. Only the
// crash test uses this; the forces and Restore go to Rigidbody.
Engine::RigidBody* LarvopsDeathReaction::Body() const {
    if (Engine::RigidBody* injected = _rigidbody.Get()) return injected;
    return Rigidbody.Get();
}

// The listener is added before the sequence starts, so an end at the sequence's very first step
// already finds it there to remove.
void LarvopsDeathReaction::OnStart() {
    if (::WildWeave::OnCollisionEnterDelegate* collisions = _collisionEnter.Get()) {
        _listeningTo = collisions;
        collisions->onCollisionEnterCallback().Add(
            Engine::Delegate<void(const Engine::Collision&)>::From<&LarvopsDeathReaction::OnCollision>(this));
    }
    _activatorCoroutine = Common::CoroutineStarter::Start(Sequence(weak_from_this()));
}

// Runs from both OnEnd and the destructor. Clearing the handle first makes the second call do
// nothing. The callback holds a plain pointer to this reaction, so it must be gone before the
// object is.
void LarvopsDeathReaction::StopListening() noexcept {
    ::WildWeave::OnCollisionEnterDelegate* collisions = _listeningTo.Get();
    _listeningTo = nullptr;
    if (collisions == nullptr) return;
    // The destructor calls this and the method is noexcept, so an exception let out here would end
    // the program.
    try {
        collisions->onCollisionEnterCallback().Remove(
            Engine::Delegate<void(const Engine::Collision&)>::From<&LarvopsDeathReaction::OnCollision>(this));
    } catch (...) {
    }
}

// The speed is the body's own, not the speed of the impact. A velocity of (3, 0, 4) has length 5
// and ends the spin; exactly 4 does not. IsLive ignores contacts that arrive after the end.
void LarvopsDeathReaction::OnCollision(const Engine::Collision&) {
    const Engine::RigidBody* body = Body();
    if (body == nullptr || !IsLive() || body->velocity().magnitude() <= CrashSpeed) return;
    ForceStop();
}

void LarvopsDeathReaction::OnInterruption() {
    if (_activatorCoroutine.IsRunning()) Common::CoroutineStarter::Stop(_activatorCoroutine);
}

void LarvopsDeathReaction::OnEnd() {
    StopListening();
    Restore(Rigidbody.Get(), _hover.Get());
}

// Kicks in a random direction and draws the wait until the next kick. The draw replaces the
// countdown, so any time overrun is not carried over.
void LarvopsDeathReaction::Shake(Engine::RigidBody& body, const LarvopsDeathReactionScriptableObject& settings, float& countdown) {
    body.AddForce(Engine::Random::onUnitSphere() * Common::GetRandom(settings.ShakeIntensity()), Engine::ForceMode::VelocityChange);
    countdown = Common::GetRandom(settings.ShakeInterval());
}

Engine::Routine LarvopsDeathReaction::Sequence(std::weak_ptr<LarvopsDeathReaction> weak) {
    float spin = 0.0f;
    {
        std::shared_ptr<LarvopsDeathReaction> self = weak.lock();
        if (!self) co_return;
        const LarvopsDeathReactionScriptableObject* settings = self->Settings.Get();
        if (settings == nullptr) {
            Engine::Log::Error("A Larvops death reaction was started without its settings.");
            self->Finish(true);
            co_return;
        }
        spin = self->_spin = Common::GetRandom(settings->SpinTime());
        if (Engine::Material* material = SharedMaterial(self->_combinedMaterials.Get())) {
            Engine::TweenManager::Kill(material);
            // One tween with no way back: nothing here returns the glow to its start colour.
            Engine::Tweens::MaterialColor(*material, DeathEmission, EmissionColor(), spin).SetTarget(material);
        }
        Loosen(self->Rigidbody.Get(), self->_hover.Get(), self->_motion.Get(), self->_gaze.Get());
        // Without stopAtEnd, the clip's end neither stops the player nor turns blinking back on.
        PlayClip(self->_animancer.Get(), self->_eyesAnimator.Get(), self->DeathAnimation.Get(), false);
        PlayFrom(self->_thisEntity, settings->Resurrection());
        // Leaves before the loop, which divides by the spin. Written as a negation so that a NaN
        // is caught too.
        if (!(spin > 0.0f)) {
            self->Finish(false);
            co_return;
        }
    }
    float timer = 0.0f;
    float countdown = 0.0f;
    float progress = 0.0f;
    // The first pass skips the clock, so it runs at time 0: the countdown is 0 and a kick comes at
    // once, while the noise force is still 0.
    for (bool first = true;; first = false) {
        if (!first) {
            timer += Engine::Time::deltaTime();
            countdown -= Engine::Time::deltaTime();
        }
        std::shared_ptr<LarvopsDeathReaction> self = weak.lock();
        if (!self) co_return;
        if (timer >= spin) {
            self->Finish(false);
            co_return;
        }
        // Lies from 0 to just under 1, since a timer at or past the spin has already finished
        // above. At 0.5 s of a 2 s spin it is 0.25, so the noise pushes with a quarter of its
        // strength.
        progress = timer / spin;
        const LarvopsDeathReactionScriptableObject* settings = self->Settings.Get();
        if (Engine::RigidBody* body = self->Rigidbody.Get(); body != nullptr && settings != nullptr) {
            if (countdown <= 0.0f) self->Shake(*body, *settings, countdown);
            body->AddForce(TumbleNoise(Engine::Time::time(), settings->PerlinXMultiplier(), settings->PerlinYMultiplier(),
                                       settings->PerlinZMultiplier(), settings->NoiseMultiplier()) *
                           progress);
        }
        // The strong reference is declared in the loop body and would otherwise live on through
        // the yield, keeping the reaction alive between frames.
        self.reset();
        co_yield nullptr;
    }
}

} // namespace Verrin::WildWeave::Agents::Larvops::Actions
