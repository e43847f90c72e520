/*
 * Gives hard knocks on a recently handled entity a chance to send one eye to a random tilt, with a
 * spoken remark. OnCollisionEnter makes the random choices and queues the remark. LateUpdate
 * starts the remark's delay once the entity is grabbed, speaks it when the delay is over, and
 * blends the chosen eye until the duration runs out. Both rely on Awake having found the entity
 * and stored the eyes' starting rotations.
 */
#include "game/skull/BonewickCrossEyeAfterHit.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

BonewickCrossEyeAfterHit::BonewickCrossEyeAfterHit() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickCrossEyeAfterHit>(&BonewickCrossEyeAfterHit::CopyFields), true);
    (void)registered;
}

// Copies the settings but no running state, such as the active flag, cooldown or waiting remarks.
// A new setting has to be added here to reach a clone.
void BonewickCrossEyeAfterHit::CopyFields(const BonewickCrossEyeAfterHit& from, BonewickCrossEyeAfterHit& to) {
    to._velocityToChanceOfOccuringRemap = from._velocityToChanceOfOccuringRemap;
    to._chanceOfHappeningAgainMultiplier = from._chanceOfHappeningAgainMultiplier;
    to._chanceOfResetting = from._chanceOfResetting;
    to._durationRange = from._durationRange;
    to._leftEye = from._leftEye;
    to._rightEye = from._rightEye;
    to._angleRange = from._angleRange;
    to._lockedRotationBlendAmount = from._lockedRotationBlendAmount;
    to._initialReaction = from._initialReaction;
    to._againReaction = from._againReaction;
    to._fixedReaction = from._fixedReaction;
    to._reactionDelay = from._reactionDelay;
    to._maximumTimeSinceInteractedWith = from._maximumTimeSinceInteractedWith;
}

// CopyFields leaves the clone with its source's eye handles; without this mapping it would turn
// the source's eyes.
void BonewickCrossEyeAfterHit::OnAfterClone(const Engine::ComponentRemap& remap) {
    _leftEye = remap.Map(_leftEye.Get());
    _rightEye = remap.Map(_rightEye.Get());
}

void BonewickCrossEyeAfterHit::Awake() {
    // Read before LateUpdate turns an eye, because each new tilt is built on these rotations;
    // building on the current one would let tilts add up.
    if (const Engine::Transform* left = _leftEye.Get()) _leftEyeStartRotation = left->localRotation();
    if (const Engine::Transform* right = _rightEye.Get()) _rightEyeStartRotation = right->localRotation();
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The cross-eye reflex on '" + sceneObject().name() + "' has no entity proxy on its object.");
}

void BonewickCrossEyeAfterHit::OnEnable() {
    // The flag pairs each StartMonitoring with one StopMonitoring, even if either method is called
    // twice in a row.
    if (_monitoring) return;
    _monitoring = true;
    EntityComponentRemoveMonitor<IsBeingInteractedWithComponent>::StartMonitoring();
}

void BonewickCrossEyeAfterHit::OnDisable() {
    _pending.clear();
    if (!_monitoring) return;
    _monitoring = false;
    EntityComponentRemoveMonitor<IsBeingInteractedWithComponent>::StopMonitoring();
}

// There is a single slot, so a newer remark replaces one still waiting for a grab.
void BonewickCrossEyeAfterHit::Queue(const Engine::Handle<Verrin::Audio::AudioAsset>& remark) {
    _queuedReaction = remark;
    _hasQueuedReaction = true;
}

void BonewickCrossEyeAfterHit::Say(const Engine::Handle<Verrin::Audio::AudioAsset>& remark) {
    _hasPlayedInitialReaction = true;
    if (Verrin::Audio::AudioAsset* asset = remark.Get()) AudioClipComponentExtensions::AsNewEntity(*asset).SpokenBy(_entity);
}

void BonewickCrossEyeAfterHit::OnCollisionEnter(const Engine::Collision& collision) {
    if (_entity.IsNull() || _impactCooldown > 0.0f) return;
    if (EntityComponentRemoveMonitorExtensions::GetTimeSinceEntityHad<IsBeingInteractedWithComponent>(_entity) >
        _maximumTimeSinceInteractedWith)
        return;
    const float speed = collision.relativeVelocity().magnitude();
    // Written as a negation so that a NaN speed returns as well.
    if (!(speed > _velocityToChanceOfOccuringRemap.Input.min)) return;
    // Set before the random draws, so a knock that comes to nothing also starts the cooldown.
    _impactCooldown = ImpactCooldown;

    if (_isActive && _hasPlayedInitialReaction && Engine::Random::value() < _chanceOfResetting) {
        Queue(_fixedReaction);
        _isActive = false;
        _hasPlayedInitialReaction = false;
        return;
    }
    float chance = _velocityToChanceOfOccuringRemap.Remap(speed);
    // With a remapped chance of 0.6 and a multiplier of 0.5, a knock during an active spell
    // succeeds with a chance of 0.3.
    if (_isActive) chance *= _chanceOfHappeningAgainMultiplier;
    if (Engine::Random::value() > chance) return;

    Engine::Handle<Verrin::Audio::AudioAsset> remark = _againReaction;
    // The repeat remark needs an active spell whose first remark was spoken. A second knock before
    // any grab therefore queues the initial remark again.
    if (!_isActive || !_hasPlayedInitialReaction) {
        _hasPlayedInitialReaction = false;
        remark = _initialReaction;
    }
    _isActive = true;
    const bool left = Engine::Random::value() > 0.5f;
    _eye = left ? _leftEye : _rightEye;
    _durationRemaining = Engine::Random::Range(_durationRange.min, _durationRange.max);
    const float angle = Engine::Random::Range(_angleRange.min, _angleRange.max);
    const Engine::Vector2 point = Engine::Random::insideUnitCircle();
    Engine::Vector3 axis(point.x, point.y, 0.0f);
    // The random point can lie almost at the centre, where it has no usable direction to
    // normalize.
    axis = axis.magnitude() > 1e-5f ? axis.normalized() : Engine::Vector3::zero();
    _randomRotation = Engine::Quaternion::AngleAxis(angle, axis) * (left ? _leftEyeStartRotation : _rightEyeStartRotation);
    Queue(remark);
}

void BonewickCrossEyeAfterHit::LateUpdate() {
    // The index moves on only past entries that stay, since erasing shifts the next one into place
    // i. Delays run on unscaled time, while the cooldown and duration below use scaled time.
    for (std::size_t i = 0; i < _pending.size();) {
        _pending[i].remaining -= Engine::Time::unscaledDeltaTime();
        if (_pending[i].remaining > 0.0f) {
            ++i;
            continue;
        }
        const Engine::Handle<Verrin::Audio::AudioAsset> remark = _pending[i].remark;
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        Say(remark);
    }
    // Comes after the loop, so a new entry keeps its full delay until the next LateUpdate.
    if (_hasQueuedReaction && !_entity.IsNull() && _entity.Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>()) {
        _hasQueuedReaction = false;
        _pending.push_back({_queuedReaction, _reactionDelay});
        _queuedReaction = {};
    }
    const float delta = Engine::Time::deltaTime();
    if (_impactCooldown > 0.0f) _impactCooldown -= delta;
    if (!_isActive) return;
    _durationRemaining -= delta;
    if (_durationRemaining < 0.0f) {
        _isActive = false;
        // A remark not yet picked up by a grab is dropped with the spell; one already in _pending
        // is still spoken.
        _hasQueuedReaction = false;
        _queuedReaction = {};
        return;
    }
    // Blends from the current rotation on each call: with an amount of 0.5, an eye 40 degrees away
    // is 20, then 10, then 5 degrees away if nothing else turns it.
    if (Engine::Transform* eye = _eye.Get())
        eye->SetLocalRotation(Engine::Quaternion::Slerp(eye->localRotation(), _randomRotation, _lockedRotationBlendAmount));
}

} // namespace WildWeave
