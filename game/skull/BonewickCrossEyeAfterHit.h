#pragma once
// Turns one of the skull's eyes for a while after a hard knock, with a remark when the player holds it.
// A scene component on the skull's object (beside its entity proxy and its body, whose contacts it gets).
//
// A contact that begins is a knock unless: the cooldown runs (1 s of game time after the last knock),
// the skull last had IsBeingInteractedWithComponent more than _maximumTimeSinceInteractedWith seconds
// ago (never counts as infinitely long ago), or the contact's relative speed is not above the input
// minimum of _velocityToChanceOfOccuringRemap. Such a non-knock changes nothing, not even the cooldown.
// A knock starts the cooldown; then, while an eye is turned and the first remark was said, a uniform
// draw below _chanceOfResetting sets the eyes right (the eye is released, the fix remark queued). Else
// the eye turns with the chance the remap gives the speed (times _chanceOfHappeningAgainMultiplier when
// one is turned already): the left or the right eye at even odds, for a draw of _durationRange seconds,
// by a draw of _angleRange degrees about a random axis of the eye's XY plane (applied on the parent's
// side of its rotation when created), and the initial remark is queued, or the "again" one when an eye
// was turned and the first remark said. The queue holds one remark; a newer one replaces it.
//
// Late in every frame (ExecutionOrder 10000, after the skull's other late steps): a queued remark is
// taken while the skull is held (an enabled IsGrabbedComponent) and said _reactionDelay unscaled seconds
// later as a sound entity spoken by the skull (so its voice gates apply), which marks the first remark
// said; the cooldown and the turned time run down by the frame time; a turned eye blends its local
// rotation toward its target by _lockedRotationBlendAmount each frame until its time drops below 0,
// when it is released and a queued remark dropped. A released eye is left as it is for the skull's
// other eye animation. While enabled it keeps the removal monitor of IsBeingInteractedWithComponent
// running; a remark waiting out its delay is dropped on disable. Without an entity proxy on its object
// it does nothing (logged at Awake). Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/math/RemapRange.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class BonewickCrossEyeAfterHit final : public Engine::SceneComponent {
public:
    static constexpr int ExecutionOrder = 10000;
    static constexpr float ImpactCooldown = 1.0f;

    BonewickCrossEyeAfterHit();
    static void CopyFields(const BonewickCrossEyeAfterHit& from, BonewickCrossEyeAfterHit& to);

    Verrin::Common::RemapRange _velocityToChanceOfOccuringRemap;
    float _chanceOfHappeningAgainMultiplier = 2.0f;
    float _chanceOfResetting = 0.3f;
    Verrin::Common::Range _durationRange;
    Engine::Handle<Engine::Transform> _leftEye;
    Engine::Handle<Engine::Transform> _rightEye;
    Verrin::Common::Range _angleRange;
    float _lockedRotationBlendAmount = 0.9f;
    Engine::Handle<Verrin::Audio::AudioAsset> _initialReaction;
    Engine::Handle<Verrin::Audio::AudioAsset> _againReaction;
    Engine::Handle<Verrin::Audio::AudioAsset> _fixedReaction;
    float _reactionDelay = 0.2f;
    float _maximumTimeSinceInteractedWith = 4.0f;

    bool isActive() const noexcept { return _isActive; }
    // The turned eye (while active), its target local rotation and the seconds it stays turned.
    Engine::Transform* eye() const noexcept { return _eye.Get(); }
    Engine::Quaternion randomRotation() const noexcept { return _randomRotation; }
    float durationRemaining() const noexcept { return _durationRemaining; }
    float impactCooldown() const noexcept { return _impactCooldown; }
    // The remark waiting for the skull to be held; null when none.
    Verrin::Audio::AudioAsset* queuedReaction() const noexcept { return _hasQueuedReaction ? _queuedReaction.Get() : nullptr; }
    bool hasQueuedReaction() const noexcept { return _hasQueuedReaction; }
    bool hasPlayedInitialReaction() const noexcept { return _hasPlayedInitialReaction; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    struct PendingRemark {
        Engine::Handle<Verrin::Audio::AudioAsset> remark;
        float remaining = 0.0f;
    };
    void Queue(const Engine::Handle<Verrin::Audio::AudioAsset>& remark);
    void Say(const Engine::Handle<Verrin::Audio::AudioAsset>& remark);

    Verrin::Entities::Entity _entity;
    bool _isActive = false;
    Engine::Handle<Engine::Transform> _eye;
    Engine::Quaternion _randomRotation = Engine::Quaternion::identity();
    float _durationRemaining = 0.0f;
    float _impactCooldown = 0.0f;
    Engine::Quaternion _leftEyeStartRotation = Engine::Quaternion::identity();
    Engine::Quaternion _rightEyeStartRotation = Engine::Quaternion::identity();
    Engine::Handle<Verrin::Audio::AudioAsset> _queuedReaction;
    bool _hasQueuedReaction = false;
    bool _hasPlayedInitialReaction = false;
    std::vector<PendingRemark> _pending;
    bool _monitoring = false;
};

} // namespace WildWeave
