#pragma once
// The Larvops's three reactions, started only by its reaction system. Each runs its sequence on the
// shared routine host and keeps the handle; an interruption stops it. Made with std::make_shared (the
// sequences hold them weakly). A missing player, eyes, material, sound or clip is skipped.
// - LarvopsUserSpottedReaction: blinking off, the spotted clip (blinking on again when it ends), the
//   call, 2.3 s later the mutter, then success.
// - LarvopsDamagedReaction: a helpless tumble: no gravity, no lift, noise forces for a spin drawn from
//   Settings' SpinTime while its glow dims to 0.15 of its start colour, then heavier damping for
//   SpinRecoveryTime while the glow comes back; it ends looking at the most interesting direct child
//   of the source. In InterruptOnly mode it does nothing for SpinRecoveryTime + a SpinTime draw (real
//   time) and succeeds; that finish is cancelled when the reaction is interrupted or ends, so it never
//   ends a later reaction's body settings. Settings missing: it fails at its start (logged).
// - LarvopsDeathReaction: a glowing death spin: the glow goes to over-range red over a spin drawn
//   from Settings' SpinTime, the body loosens as above and takes random velocity kicks every
//   ShakeInterval plus noise forces that grow from nothing to full over the spin; a contact while the
//   body moves faster than 4 m/s stops it at once. A spin of 0 succeeds at once.
// Every end of the damaged and death reactions, interrupted or not, gives gravity, damping 0.65 and
// 0.05 and the hover back. Namespace Verrin::WildWeave::Agents::Larvops::Actions. Main thread only.
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/LookAtAnimator.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Routine.h"
#include "game/agents/larvops/LarvopsReactionAssets.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/courtyard/OnCollisionEnterDelegate.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IHover.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Larvops::Actions {

// Clamp(Perlin(t × range.min, t × range.max), 0, 1) × 2 − 1 on each axis, times multiplier.
Engine::Vector3 TumbleNoise(float t, Common::Range x, Common::Range y, Common::Range z, float multiplier);

class LarvopsUserSpottedReaction final : public AI::Actions::BaseAction,
                                         public std::enable_shared_from_this<LarvopsUserSpottedReaction> {
public:
    static constexpr float MumbleDelay = 2.3f;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnInterruption() override;

    Engine::Handle<Audio::AudioAsset> SpotsUser;
    Engine::Handle<Audio::AudioAsset> SpotsUserMumbling;
    Engine::Handle<Engine::AnimationClip> SpotsUserAnimation;

private:
    static Engine::Routine Sequence(std::weak_ptr<LarvopsUserSpottedReaction> self);

    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Engine::Ref<Engine::AnimationPlayer> _animancer;
    Engine::Ref<Engine::LookAtAnimator> _eyesAnimator;
    Verrin::Entities::Entity _thisEntity;
    Engine::RoutineHandle _activatorCoroutine;
};

class LarvopsDamagedReaction final : public AI::Actions::BaseAction, public std::enable_shared_from_this<LarvopsDamagedReaction> {
public:
    static constexpr float EmissionDimFactor = 0.15f;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnInterruption() override;
    void OnEnd() override;

    // Settings this reaction owns (a run-time copy); Settings points at it.
    void OwnSettings(std::unique_ptr<LarvopsDamagedReactionScriptableObject> settings);
    // The spin drawn at the start (0 before, and in InterruptOnly mode).
    float SpinDuration() const noexcept { return _spin; }

    Verrin::Entities::Entity SourceEntity;
    Engine::Handle<Engine::RigidBody> Rigidbody;
    Engine::Handle<Engine::AnimationClip> DamagedAnimation;
    Engine::Handle<LarvopsDamagedReactionScriptableObject> Settings;

private:
    static Engine::Routine Sequence(std::weak_ptr<LarvopsDamagedReaction> self);
    void LookAtMostInterestingPart();

    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<IHover> _hover;
    Verrin::Entities::Entity _thisEntity;
    Engine::Ref<Engine::AnimationPlayer> _animancer;
    Engine::Ref<Engine::LookAtAnimator> _eyesAnimator;
    Engine::Ref<::WildWeave::CombineMaterialsToSingleInstance> _combinedMaterials;
    Engine::RoutineHandle _activatorCoroutine;
    Common::DelayedInvoke _interruptOnlyFinish;
    std::unique_ptr<LarvopsDamagedReactionScriptableObject> _ownedSettings;
    float _spin = 0.0f;
};

class LarvopsDeathReaction final : public AI::Actions::BaseAction, public std::enable_shared_from_this<LarvopsDeathReaction> {
public:
    static inline const Engine::Color DeathEmission{5.656854f, 0.0f, 0.0f, 5.656854f};
    // A contact at more than this speed (m/s) ends the spin.
    static constexpr float CrashSpeed = 4.0f;

    ~LarvopsDeathReaction() override;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnInterruption() override;
    void OnEnd() override;

    float SpinDuration() const noexcept { return _spin; }

    Verrin::Entities::Entity SourceEntity;
    Engine::Handle<Engine::RigidBody> Rigidbody;
    Engine::Handle<LarvopsDeathReactionScriptableObject> Settings;
    Engine::Handle<Engine::AnimationClip> DeathAnimation;

private:
    static Engine::Routine Sequence(std::weak_ptr<LarvopsDeathReaction> self);
    void OnCollision(const Engine::Collision& collision);
    void Shake(Engine::RigidBody& body, const LarvopsDeathReactionScriptableObject& settings, float& countdown);
    Engine::RigidBody* Body() const;
    void StopListening() noexcept;

    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<IHover> _hover;
    Verrin::Entities::Entity _thisEntity;
    Engine::Ref<Engine::AnimationPlayer> _animancer;
    Engine::Ref<Engine::LookAtAnimator> _eyesAnimator;
    Engine::Ref<::WildWeave::CombineMaterialsToSingleInstance> _combinedMaterials;
    Engine::Ref<::WildWeave::OnCollisionEnterDelegate> _collisionEnter;
    Engine::Ref<Engine::RigidBody> _rigidbody;
    Engine::RoutineHandle _activatorCoroutine;
    // The delegate the callback was added to.
    Engine::Handle<::WildWeave::OnCollisionEnterDelegate> _listeningTo;
    float _spin = 0.0f;
};

} // namespace Verrin::WildWeave::Agents::Larvops::Actions
