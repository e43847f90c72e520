/*
 * Lets the player shake a key out of the skull. While the ShakeBonewick clue is due, Update adds
 * up the shaken time, plays one line at a first limit and another at a second, then schedules
 * DropKey, which throws the key out and reveals the next clue. In VR a detector reports the
 * shaking; on the flat screen, grabbing the skull enables an interaction whose start and stop set
 * a flag. While any other clue is due, the counters are reset every frame.
 */
#include "game/skull/shake/BonewickShakeBehavior.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/services/AchievementManager.h"
#include "game/skull/reactions/ReactionLine.h"
#include "packages/input/actions/InputActionIds.h"

namespace WildWeave {

namespace {

using Scavenger_Update::ScavengerClue;
using Verrin::Interaction::Indirect::IIndirectInteractionHandler;
using Verrin::Interaction::Indirect::InteractionInputStartType;
using Verrin::Interaction::Indirect::InteractionInputType;
using Verrin::Interaction::Indirect::InteractionStopReason;
using GrabEventHandler = Verrin::Interaction::Interactables::GrabEventHandler;

// The root counts as below itself, so a collider on the key object is recognised as well as those
// on its children.
bool Below(const Engine::SceneObject& object, const Engine::SceneObject& root) {
    for (const Engine::Transform* t = &object.transform(); t != nullptr; t = t->parent())
        if (t == &root.transform()) return true;
    return false;
}

} // namespace

BonewickShakeBehavior::BonewickShakeBehavior() {
    // A static local is initialised once, so only the first instance registers the type. The comma
    // expression turns the call into a value for the bool.
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickShakeBehavior>(&BonewickShakeBehavior::CopyFields), true);
    (void)registered;
}

// Copies the authored settings and none of the run state, so a clone takes over no shaken time and
// no subscription. A new setting has to be added here too. Until OnAfterClone runs, _key still
// points at the source's key.
void BonewickShakeBehavior::CopyFields(const BonewickShakeBehavior& from, BonewickShakeBehavior& to) {
    to._shakenAudio = from._shakenAudio;
    to._coughUpKeyAudio = from._coughUpKeyAudio;
    to._minShakeDurationForAudio = from._minShakeDurationForAudio;
    to._minShakeDurationForKey = from._minShakeDurationForKey;
    to._stoppedDuration = from._stoppedDuration;
    to._key = from._key;
    to._enableKeyDelay = from._enableKeyDelay;
    to._keyEjectionForce = from._keyEjectionForce;
}

void BonewickShakeBehavior::OnAfterClone(const Engine::ComponentRemap& remap) { _key = remap.Map(_key.Get()); }

// All of these are optional, hence the null checks below. Without the scavenger manager
// IsShakeStep() is false and Update stays idle; without the user information a grab enables no
// interaction.
void BonewickShakeBehavior::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userInfo);
    in.Optional(_scavengerManager);
    in.Optional(_indirectInteractionHandler);
    in.Optional(_interactAction, std::string(Verrin::Input::InputActionIds::Interact));
}

// This only reports, and the component runs on. Without a key the cough line can still be started,
// but DropKey returns before the achievement and the clue.
void BonewickShakeBehavior::Awake() {
    if (_shakenAudio.Get() == nullptr || _coughUpKeyAudio.Get() == nullptr || _key.Get() == nullptr)
        Engine::Log::Error("The shake behaviour on '" + sceneObject().name() + "' lacks a line or its key.", this);
}

void BonewickShakeBehavior::OnEnable() {
    // Guards against subscribing twice. If the grabbable is missing the flag stays false, so the
    // next enabling tries again.
    if (_subscribed) return;
    if (auto* grabbable = _grabbable.Get()) {
        grabbable->SubscribeStartGrabEvent(GrabEventHandler::From<&BonewickShakeBehavior::OnStartGrab>(this));
        grabbable->SubscribeStopGrabEvent(GrabEventHandler::From<&BonewickShakeBehavior::OnStopGrab>(this));
        _subscribed = true;
    }
}

void BonewickShakeBehavior::OnDisable() {
    if (_subscribed) {
        if (auto* grabbable = _grabbable.Get()) {
            grabbable->UnsubscribeStartGrabEvent(GrabEventHandler::From<&BonewickShakeBehavior::OnStartGrab>(this));
            grabbable->UnsubscribeStopGrabEvent(GrabEventHandler::From<&BonewickShakeBehavior::OnStopGrab>(this));
        }
        _subscribed = false;
    }
    // The interaction points at this component: it goes with the grab it served.
    EndDesktopGrab();
}

bool BonewickShakeBehavior::IsShakeStep() const {
    return _scavengerManager != nullptr && _scavengerManager->NextClue() == ScavengerClue::ShakeBonewick;
}

// In VR the detector alone decides, and no detector means no shaking. Otherwise, also when the
// user information is missing, the flag set by the hold interaction is used.
bool BonewickShakeBehavior::IsShaking() const {
    if (_userInfo != nullptr && _userInfo->IsVR()) {
        const ObjectShakeDetector* detector = _shakeDetector.Get();
        return detector != nullptr && detector->IsShaking();
    }
    return _desktopShaking;
}

// Goes back to idle, where _hasStopped keeps the clock still. _isCoughingUpKey is cleared nowhere
// else, so the key is coughed up once until the step ends. A drop already scheduled is not
// cancelled.
void BonewickShakeBehavior::ResetShake() {
    _timeShaken = 0.0f;
    _timeWhenStopped = 0.0f;
    _isStopping = false;
    _hasStopped = true;
    _isCoughingUpKey = false;
    _shakeAudioActive = false;
}

void BonewickShakeBehavior::Say(Verrin::Audio::AudioAsset* line) {
    if (Skull* skull = _skull.Get()) skull->stopTalking();
    ReactionLine::Options options;
    options.uninterruptible = true;
    ReactionLine::Say(_entity, line, options);
}

void BonewickShakeBehavior::Update() {
    if (!IsShakeStep()) {
        ResetShake();
        return;
    }
    // Counts by the state of the previous frame, so the frame in which shaking begins adds
    // nothing. Short pauses count too: with a _stoppedDuration of 0.5 s, 1 s of shaking, 0.3 s at
    // rest and 1 s more give about 2.3 s.
    if (!_hasStopped) _timeShaken += Engine::Time::deltaTime();

    if (IsShaking()) {
        _isStopping = false;
        _hasStopped = false;
    } else {
        // Leaving here while the key is being coughed up keeps the stop branch below from cutting
        // that line short.
        if (_hasStopped || _isCoughingUpKey) return;
        if (_isStopping) {
            // At rest for long enough: the count starts over, and the shaken line may be said
            // again at the next shake.
            if (Engine::Time::time() > _timeWhenStopped + _stoppedDuration) {
                _timeShaken = 0.0f;
                _hasStopped = true;
                _shakeAudioActive = false;
                if (Skull* skull = _skull.Get()) skull->stopTalking();
                return;
            }
        } else {
            // Marks a possible stop. Control goes on to the limits below, so one of them can still
            // be passed during the pause.
            _isStopping = true;
            _timeWhenStopped = Engine::Time::time();
        }
    }

    // With limits of 1 s for the line and 3 s for the key, the second branch fires just after 1 s
    // and this one just after 3 s. The flags keep them from firing again every frame.
    if (_timeShaken > _minShakeDurationForKey && !_isCoughingUpKey) {
        Say(_coughUpKeyAudio.Get());
        _isCoughingUpKey = true;
        // Ends the hold only if it is this component's own; another custom interaction in progress
        // is left alone.
        if (_indirectInteractionHandler != nullptr && _bonewickShakeInteraction != nullptr &&
            _indirectInteractionHandler->CurrentlyActiveCustomInteraction() == _bonewickShakeInteraction.get())
            _indirectInteractionHandler->ForceStopInteraction(*_bonewickShakeInteraction, false);
        // The component may be destroyed during the delay. The handle then gives null and no key
        // is dropped.
        const Engine::Handle<BonewickShakeBehavior> self(this);
        _dropKey.Cancel();
        _dropKey = Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [self] {
                                                                    if (auto* shake = self.Get()) shake->DropKey();
                                                                }),
                                                                _enableKeyDelay);
    } else if (_timeShaken > _minShakeDurationForAudio && !_shakeAudioActive) {
        Say(_shakenAudio.Get());
        _shakeAudioActive = true;
    }
}

void BonewickShakeBehavior::DropKey() {
    Engine::RigidBody* key = _key.Get();
    if (key == nullptr) return;
    Managers::Achievements::AchievementManager::UnlockAchievementDelay(
        Managers::Achievements::Achievements::FINISH_SCAVENGER_HUNT, AchievementDelay);

    Engine::SceneObject& keyObject = key->sceneObject();
    std::vector<Engine::Collider*> own;
    std::vector<Engine::Collider*> keys;
    sceneObject().GetComponentsInChildren(own, true);
    keyObject.GetComponentsInChildren(keys, true);
    std::vector<std::pair<Engine::Handle<Engine::Collider>, Engine::Handle<Engine::Collider>>> ignored;
    for (Engine::Collider* mine : own) {
        // If the key still hangs under the skull, its colliders are in both lists. They are left
        // out here so the key is not paired with itself.
        if (Below(mine->sceneObject(), keyObject)) continue;
        for (Engine::Collider* theirs : keys) {
            Engine::Physics::IgnoreCollision(mine, theirs, true);
            ignored.emplace_back(mine, theirs);
        }
    }

    keyObject.SetActive(true);
    // Unparented with its place in the world kept, the key no longer follows the skull.
    // VelocityChange ignores mass: a force of 2 adds a speed of 2, against the key's forward
    // direction.
    keyObject.transform().SetParent(nullptr, true);
    key->AddForce(-keyObject.transform().forward() * _keyEjectionForce, Engine::ForceMode::VelocityChange);

    // Makes the key and the skull collide again after the grace time. The callback owns a copy of
    // the pairs and checks both handles, as either collider may be gone by then.
    Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this, [ignored] {
                                                   for (const auto& [a, b] : ignored)
                                                       if (a.Get() != nullptr && b.Get() != nullptr)
                                                           Engine::Physics::IgnoreCollision(a.Get(), b.Get(), false);
                                               }),
                                               KeyCollisionGrace);
    if (_scavengerManager != nullptr) _scavengerManager->RevealClue(ScavengerClue::ShakeBonewick, ScavengerClue::Cabinet);
}

void BonewickShakeBehavior::OnStartGrab(Verrin::Interaction::Interactables::IGrabbable&,
                                        Verrin::Interaction::Handlers::IGrabHandler&) {
    // Only the flat screen's hand shakes by its interact input.
    if (_userInfo == nullptr || _userInfo->IsVR() || _indirectInteractionHandler == nullptr) return;
    // Clears away an interaction left from an earlier grab, so there is at most one at a time.
    EndDesktopGrab();
    _bonewickShakeInteraction = std::make_unique<BonewickShakeInteraction>(*this, _interactAction);
    _indirectInteractionHandler->EnableInteraction(*_bonewickShakeInteraction, InteractionPriority);
}

void BonewickShakeBehavior::OnStopGrab(Verrin::Interaction::Interactables::IGrabbable&,
                                       Verrin::Interaction::Handlers::IGrabHandler&) {
    EndDesktopGrab();
}

// Can be called at any time, since it returns when no interaction exists. The handler was given a
// reference to the interaction, so it is disabled before it is destroyed. Clearing the flag ends a
// hold that was still going on when the skull was released.
void BonewickShakeBehavior::EndDesktopGrab() {
    if (_bonewickShakeInteraction == nullptr) return;
    if (_indirectInteractionHandler != nullptr) _indirectInteractionHandler->DisableInteraction(*_bonewickShakeInteraction);
    _bonewickShakeInteraction.reset();
    _desktopShaking = false;
}

// Offers the skull itself as the target, but only while it is held and the shake clue is due. On
// false the output arguments are left untouched.
bool BonewickShakeBehavior::BonewickShakeInteraction::TryGetCustomSelectedEntity(IIndirectInteractionHandler&,
                                                                                  Verrin::Entities::Entity& targetEntity,
                                                                                  std::string& label) {
    BonewickShakeBehavior* found = _bonewickShakeBehavior.Get();
    if (found == nullptr) return false;
    BonewickShakeBehavior& owner = *found;
    const Verrin::Interaction::Interactables::Grabbable* grabbable = owner._grabbable.Get();
    if (grabbable == nullptr || !grabbable->IsGrabbed() || !owner.IsShakeStep()) return false;
    targetEntity = owner._entity;
    label = InteractionLabel;
    return true;
}

bool BonewickShakeBehavior::BonewickShakeInteraction::IsValidForReachSelection(Verrin::Entities::Entity,
                                                                                IIndirectInteractionHandler&, Engine::Ray,
                                                                                std::string&) {
    throw Engine::NotImplementedException();
}

void BonewickShakeBehavior::BonewickShakeInteraction::StartInteraction(Verrin::Entities::Entity, IIndirectInteractionHandler&,
                                                                        InteractionInputStartType,
                                                                        InteractionInputType& inputType) {
    // As a hold, shaking lasts from start to stop; the flag set here is what IsShaking() reads on
    // the flat screen.
    inputType = InteractionInputType::Hold;
    if (BonewickShakeBehavior* owner = _bonewickShakeBehavior.Get()) owner->_desktopShaking = true;
}

void BonewickShakeBehavior::BonewickShakeInteraction::StopInteraction(Verrin::Entities::Entity, IIndirectInteractionHandler&,
                                                                       InteractionStopReason&) {
    if (BonewickShakeBehavior* owner = _bonewickShakeBehavior.Get()) owner->_desktopShaking = false;
}

} // namespace WildWeave
