/*
 * Runs the attack as coroutines started by OnStart. MainSequence keeps the clock for sounds and
 * the finish, while WindUpSequence applies the physics pull and hands over to AttractionSequence.
 * The two chains do not signal each other; they stay in step because both take their lengths from
 * the same settings asset. The routine handles are the shared state: a sequence that runs to its
 * end clears its own, and OnInterruption stops whichever are still set. InjectMembers has to run
 * before OnStart for gaze, motion and sounds to have any effect.
 */
#include "game/agents/golem/attack/GolemAttack.h"

#include <algorithm>

#include "engine/di/Injector.h"
#include "engine/render/Shader.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents::Golem {

namespace {

int EmissionColorId() {
    // Looked up on the first call and reused for every later glow.
    static const int id = Engine::Shader::PropertyToID("_EmissionColor");
    return id;
}

// Length of a range in seconds: {0.5, 2.0} gives 1.5. An inverted range gives a negative length,
// which skips the physics loops.
float Span(Common::Range range) { return range.max - range.min; }

void Play(Verrin::Audio::AudioAsset* audio, Verrin::Entities::Entity from) {
    // A missing sound or an unbound entity means silence, so callers need not check either.
    if (audio == nullptr || from.IsNull()) return;
    ::WildWeave::AudioClipComponentExtensions::EmitSound(from, *audio).Play();
}

} // namespace

void GolemAttack::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_perception);
    in(_gaze);
    in(_motion);
    in(_attackingBehavior);
    in.Optional(_thisEntity);
    in.Optional(_combinedMaterials);
    // Calls ConstructDamages with the bound list.
    in.Method(this, &GolemAttack::ConstructDamages, {{.optional = true}});
}

void GolemAttack::ConstructDamages(std::vector<std::shared_ptr<Damage::UserCollisionDamage>> damages) {
    // Cleared first so that a repeated injection replaces the list instead of doubling it. Only
    // handles are kept, and SetCollisionDamage resolves them at each use.
    _userCollisionDamages.clear();
    for (const auto& damage : damages)
        if (damage != nullptr) _userCollisionDamages.emplace_back(damage.get());
}

void GolemAttack::OnStart() {
    // Nothing to time it by: end at once rather than leave the golem marked as attacking.
    if (settings.Get() == nullptr) {
        // The argument is the failure flag: true here, false when MainSequence completes.
        Finish(true);
        return;
    }
    _mainRoutine = Common::CoroutineStarter::Start(MainSequence(shared_from_this()));
    _windUpRoutine = Common::CoroutineStarter::Start(WindUpSequence(shared_from_this()));
    if (AI::Interfaces::IAttackingBehavior* attacking = _attackingBehavior.Get()) {
        attacking->ResetAttackTimer();
        attacking->SetIsAttacking(true);
    }
    if (AI::Interfaces::IGaze* gaze = _gaze.Get())
        if (Engine::Transform* target = TargetTransform()) gaze->SetGazeTarget(target);
}

void GolemAttack::OnInterruption() {
    // Pointers to the members, so that the handles themselves are cleared. The wind-up must be
    // stopped too: left running, it would start a new strike and switch collision damage back on
    // after OnEnd.
    for (Engine::RoutineHandle* routine : {&_mainRoutine, &_attractionRoutine, &_windUpRoutine}) {
        if (*routine) Common::CoroutineStarter::Stop(*routine);
        *routine = nullptr;
    }
}

void GolemAttack::OnEnd() {
    SetCollisionDamage(false);
    if (Engine::Transform* target = TargetTransform()) {
        if (AI::Interfaces::IGaze* gaze = _gaze.Get()) gaze->SetGazeTarget(target);
        if (AI::Interfaces::IMotion* motion = _motion.Get()) motion->MoveToDestination(target, Engine::Vector3::zero());
    }
    if (AI::Interfaces::IAttackingBehavior* attacking = _attackingBehavior.Get()) {
        // Reset a second time, so the cooldown counts from the end of the attack rather than from
        // its start.
        attacking->ResetAttackTimer();
        attacking->SetIsAttacking(false);
    }
}

Engine::Routine GolemAttack::MainSequence(std::shared_ptr<GolemAttack> self) {
    const GolemAttackScriptableObject* s = settings.Get();
    if (s == nullptr) {
        Finish(true);
        co_return;
    }
    // Everything is copied before the first wait, so the asset pointer is not used across a
    // suspension. With a wind-up range of {0.5, 2.0}, strike 1, fade 0.5 and end delay 0.5, the
    // attack sound comes at 2.0 s and the finish at 4.0 s.
    const float windUpDelay = s->TempAnimationForceAttractionTime().min;
    const float windUp = Span(s->TempAnimationForceAttractionTime());
    const float strike = Span(s->ForceAttractionTime());
    const float fade = s->ForceAttractionFadeOutTime();
    const float endDelay = s->EndDelay();
    Play(s->ChargeAttackAudio(), _thisEntity);
    StartGlow(windUp, strike);
    co_yield Engine::WaitForSeconds{windUpDelay};
    co_yield Engine::WaitForSeconds{windUp};
    // The handle is resolved again because the asset may have gone during the waits.
    if (const GolemAttackScriptableObject* now = settings.Get()) Play(now->AttackAudio(), _thisEntity);
    co_yield Engine::WaitForSeconds{strike};
    co_yield Engine::WaitForSeconds{fade};
    co_yield Engine::WaitForSeconds{endDelay};
    // Cleared before Finish, so nothing that follows tries to stop this routine while it is
    // completing.
    _mainRoutine = nullptr;
    Finish(false);
}

void GolemAttack::StartGlow(float windUp, float strike) {
    ::WildWeave::CombineMaterialsToSingleInstance* combined = _combinedMaterials.Get();
    Engine::Material* material = combined != nullptr ? combined->GetSharedMaterial() : nullptr;
    if (material == nullptr) return;
    // The material is shared, so a glow left from an earlier attack would fight this one over the
    // same colour. SetTarget below ties the sequence to the material for this call to find.
    Engine::TweenManager::Kill(material);
    const Engine::ShaderPropertyId id(EmissionColorId());
    Engine::Sequence glow = Engine::Tweens::CreateSequence();
    // With a wind-up of 1.5 s and a strike of 1 s the whole glow takes 1.5 + 1 + 0.25 + 1.25 = 4
    // s. Negative lengths become 0.
    glow.Append(Engine::Tweens::MaterialColor(*material, WindUpGlow, id, std::max(windUp, 0.0f)))
        .Append(Engine::Tweens::MaterialColor(*material, StrikeGlow, id, std::max(strike, 0.0f)))
        .AppendInterval(GlowHold)
        .Append(Engine::Tweens::MaterialColor(*material, combined->GetEmissionStartColor(), id, GlowReturn));
    glow.SetTarget(material);
}

Engine::Routine GolemAttack::WindUpSequence(std::shared_ptr<GolemAttack> self) {
    const GolemAttackScriptableObject* s = settings.Get();
    if (s == nullptr) co_return;
    const float windUp = Span(s->TempAnimationForceAttractionTime());
    const float maxForce = s->TempAnimationMaxForceAttraction();
    const float upwards = std::clamp(s->TempAnimationUpwardsRatio(), 0.0f, 1.0f);
    co_yield Engine::WaitForSeconds{s->TempAnimationForceAttractionTime().min};
    float elapsed = 0.0f;
    while (elapsed < windUp) {
        if (AI::Interfaces::IPerception* perception = _perception.Get()) {
            const Engine::Vector3 forward = perception->GetEyeForward();
            // Dropping y keeps the golem's pitch out of the aim, so only the ratio raises it.
            // Facing (0, 0, 1) with ratio 0.5, the blend is (0, 0.5, 0.5) and the point lies (0,
            // 1.5, 1.5) from the eyes.
            const Engine::Vector3 flatForward(forward.x, 0.0f, forward.z);
            const Engine::Vector3 aim =
                perception->GetEyePos() + Engine::Vector3::Lerp(flatForward, Engine::Vector3::up(), upwards) * WindUpReach;
            // Linear ramp: 0.75 s into a 1.5 s wind-up gives half of maxForce. A zero wind-up
            // never enters the loop, so there is no division by zero.
            PullArms(aim, maxForce * (elapsed / windUp));
        }
        co_yield _waitForFixedUpdate;
        elapsed += Engine::Time::fixedDeltaTime();
    }
    _windUpRoutine = nullptr;
    // Passing self on keeps the action alive through the strike.
    _attractionRoutine = Common::CoroutineStarter::Start(AttractionSequence(self));
}

Engine::Routine GolemAttack::AttractionSequence(std::shared_ptr<GolemAttack> self) {
    _strikeStarted = true;
    // Stays on through the fade and the end delay, until OnEnd.
    SetCollisionDamage(true);
    const GolemAttackScriptableObject* s = settings.Get();
    if (s == nullptr) co_return;
    const float strike = Span(s->ForceAttractionTime());
    const float fade = s->ForceAttractionFadeOutTime();
    const float force = s->MaxForceAttraction();
    Engine::Vector3 centre;
    float elapsed = 0.0f;
    while (elapsed < strike) {
        // A step without a centre of mass applies no pull, but its time still counts.
        if (_target.TryGetCenterOfMass(centre)) PullArms(centre, force);
        co_yield _waitForFixedUpdate;
        elapsed += Engine::Time::fixedDeltaTime();
    }
    // Released before the fade; OnEnd points both at the target again.
    if (AI::Interfaces::IGaze* gaze = _gaze.Get()) gaze->ResetGazeTarget();
    if (AI::Interfaces::IMotion* motion = _motion.Get()) motion->ResetTargets();
    elapsed = 0.0f;
    while (elapsed < fade) {
        // Halfway through the fade the pull is half of force.
        if (_target.TryGetCenterOfMass(centre)) PullArms(centre, force * (1.0f - elapsed / fade));
        co_yield _waitForFixedUpdate;
        elapsed += Engine::Time::fixedDeltaTime();
    }
    _attractionRoutine = nullptr;
}

void GolemAttack::PullArms(Engine::Vector3 point, float force) {
    const Verrin::Entities::Entity golemRoot = _thisEntity.IsNull() ? Verrin::Entities::Entity() : _thisEntity.GetRootParent();
    for (const Engine::Handle<Engine::ArticulationBody>& handle : BodiesToAttract) {
        Engine::ArticulationBody* body = handle.Get();
        if (body == nullptr) continue;
        Verrin::Entities::Entity entity;
        if (!Verrin::Entities::TryGetEntity(body->sceneObject(), entity) || entity.IsNull()) continue;
        // Compared on every call, so an arm cut off mid-attack drops out at the next physics step.
        if (entity.GetRootParent() != golemRoot) continue;
        const Engine::Vector3 toPoint = point - body->worldCenterOfMass();
        // Normalised, so the pull is equally strong at any distance.
        body->AddForce(toPoint.normalized() * force);
    }
}

void GolemAttack::SetCollisionDamage(bool on) {
    // The component's flag is inverted: on = true passes false.
    for (const Engine::Handle<Damage::UserCollisionDamage>& handle : _userCollisionDamages)
        if (Damage::UserCollisionDamage* damage = handle.Get()) damage->SetDONotRunCode(!on);
}

Engine::Transform* GolemAttack::TargetTransform() const {
    Engine::Transform* transform = nullptr;
    // Null covers both no target and a target without a transform; callers skip their step on it.
    if (_target.IsNull() || !Verrin::Entities::Components::TryGetTransform(_target, transform)) return nullptr;
    return transform;
}

} // namespace Verrin::WildWeave::Agents::Golem
