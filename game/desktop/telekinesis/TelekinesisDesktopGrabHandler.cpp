/*
 * Turns the grab input into a velocity sample on the hand entity and into grabbed marks on
 * hovering entities. While the input is held, Update first lets CheckForTelekinesis take new
 * objects, then measures the grab point, adds the distance push, turns the point through
 * SetRotation and stores the sample. The TelekinesisVelocityComponent on the hand doubles as the
 * sign of a running hold: its absence makes the next sample start still, and its presence after
 * release makes Update call ResetTelekinesis.
 */
#include "game/desktop/telekinesis/TelekinesisDesktopGrabHandler.h"

#include <vector>

#include "engine/di/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "game/magic/TelekinesisHoverDurationComponent.h"
#include "game/magic/TelekinesisVelocityComponent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "packages/common/physics/VerrinPhysics.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/contracts/InputActions.h"
#include "packages/scene/user/UserHeadExtensions.h"

namespace WildWeave {

using Verrin::Common::TransformUtil;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::EntityComponentsRegistry;
using Verrin::Input::InputSource;
using Verrin::Interaction::InputActions;

TelekinesisDesktopGrabHandler::TelekinesisDesktopGrabHandler() {
    // The static initialiser runs once per process, so later instances skip the registration; the
    // comma expression only supplies a value for it.
    static const bool registered =
        (Engine::ComponentTypes::Register<TelekinesisDesktopGrabHandler>(&TelekinesisDesktopGrabHandler::CopyFields), true);
    (void)registered;
}

// Copies the three settings alone; injected members and the state of a hold stay the target's own.
void TelekinesisDesktopGrabHandler::CopyFields(const TelekinesisDesktopGrabHandler& from, TelekinesisDesktopGrabHandler& to) {
    to._coneCastLayerMask = from._coneCastLayerMask;
    to._grabDistanceMultiplier = from._grabDistanceMultiplier;
    to._rotationMultiplier = from._rotationMultiplier;
}

void TelekinesisDesktopGrabHandler::InjectMembers(Engine::DI::Injector& in) {
    in(_userEntities);
    in(_userInfo);
    in(_handEntity);
    in(_inputSource);
    in(_grabAction, InputActions::Grab);
    in(_grabDistanceAction, InputActions::GrabDistance);
    in(_grabRotationVectorAction, InputActions::GrabRotationVector);
    in(_grabRotationActiveAction, InputActions::GrabRotationActive);
    // A hand without a grab handler still injects: AttachGrabPoint then reports attached as false
    // and Update takes no sample.
    in.Optional(_grabHandler);
}

// Keep the result in a named variable: its destructor takes the parent off, so a discarded result
// would detach the point at once.
TelekinesisDesktopGrabHandler::GrabPointAttachment TelekinesisDesktopGrabHandler::AttachGrabPoint() {
    auto* grabHandler = _grabHandler.Get();
    _telekinesisGrabTransform.SetParent(grabHandler != nullptr ? &grabHandler->Transform() : nullptr);
    return GrabPointAttachment{_telekinesisGrabTransform, grabHandler != nullptr};
}

void TelekinesisDesktopGrabHandler::Update() {
    if (_grabAction == nullptr || !_grabAction->GetState(InputSource::Any)) {
        // The reset removes this component, so it runs once after a hold and not on every idle
        // frame.
        if (_handEntity.Has<TelekinesisVelocityComponent>()) ResetTelekinesis();
        return;
    }
    // A hold that begins now starts from where the grab point is, not from where the last one ended.
    const bool wasSampling = _handEntity.Has<TelekinesisVelocityComponent>();
    // Must follow the read of wasSampling: taking an object sets the velocity component, and a new
    // hold would look like a running one.
    CheckForTelekinesis();
    if (!EntityComponentsRegistry<TelekinesisGrabbedComponent>::GetEntities().Any()) return;
    const GrabPointAttachment attachment = AttachGrabPoint();
    if (!attachment.attached || _userInfo == nullptr) return;

    const Verrin::Common::ITransform& rig = _userInfo->Transform();
    // Measured in the user's frame, so a move of that transform which carries the hand along does
    // not count as hand motion.
    const Engine::Vector3 p = TransformUtil::InverseTransformPoint(rig, _telekinesisGrabTransform.position(), true);
    if (!wasSampling) _prevLocalPos = p;
    // A frame without time (a pause, a hitch) measures no motion: any move over no time would be an
    // infinite velocity.
    const float delta = Engine::Time::deltaTime();
    Engine::Vector3 v = delta > 0.0f ? (p - _prevLocalPos) / delta : Engine::Vector3::zero();
    // Stored on a frame without time too, so motion made during it is dropped and not charged to
    // the next frame.
    _prevLocalPos = p;

    const float distance = _grabDistanceAction != nullptr ? _grabDistanceAction->GetState(InputSource::Any) : 0.0f;
    // Only the sign of the input counts: 0.3 and 5 both add the same push, scaled by the
    // multiplier, and -1 subtracts it.
    if (distance != 0.0f && _userInfo->Head() != nullptr) {
        const Engine::Vector3 forward = _userInfo->Head()->Transform().rotation() * Engine::Vector3::forward();
        const Engine::Vector3 along = TransformUtil::InverseTransformDirection(rig, forward) * _grabDistanceMultiplier;
        v = distance > 0.0f ? v + along : v - along;
    }
    // Turned before the sample is stored, so the sample carries this frame's rotation.
    SetRotation();
    _handEntity.Set(TelekinesisVelocityComponent{TransformUtil::TransformDirection(rig, v), Engine::Vector3::zero(),
                                                 _telekinesisGrabTransform.localRotation()});
}

void TelekinesisDesktopGrabHandler::CheckForTelekinesis() {
    if (!EntityComponentsRegistry<TelekinesisHoverComponent>::GetEntities().Any()) return;
    if (_userInfo == nullptr || _userInfo->Head() == nullptr) return;
    Verrin::Common::RayData gaze;
    if (!Verrin::Scene::User::UserHeadExtensions::TryGetGazeRay(*_userInfo->Head(), gaze)) return;

    // The loop below reads slots 0 to found - 1, so found must stay within the 32 slots of
    // _colliders.
    const int32_t found = Verrin::Common::VerrinPhysics::OverlapCone(gaze.Origin, gaze.Direction, ConeDistance, ConeAngle,
                                                                    _colliders, _coneCastLayerMask,
                                                                    Engine::QueryTriggerInteraction::Ignore);
    bool took = false;
    for (int32_t i = 0; i < found; ++i) {
        Engine::Collider* collider = _colliders[static_cast<std::size_t>(i)];
        Entity entity;
        if (collider == nullptr || !Verrin::Entities::TryGetEntity(*collider, entity)) continue;
        // Skips what is already held, which lets Update call this on every frame of a hold, and
        // also the second collider of an entity taken a moment ago.
        if (!entity.Has<TelekinesisHoverComponent>() || entity.Has<TelekinesisGrabbedComponent>()) continue;
        // The hand has a still sample before the object is marked as grabbed; Update replaces it
        // later in the same frame when it can measure.
        _handEntity.Set(TelekinesisVelocityComponent{Engine::Vector3::zero(), Engine::Vector3::zero(),
                                                     _telekinesisGrabTransform.localRotation()});
        entity.Set(TelekinesisGrabbedComponent{_inputSource});
        took = true;
    }
    _colliders.fill(nullptr);
    // One cast event covers the whole batch: two boxes taken in one call raise it once, and a call
    // that takes nothing new raises none.
    if (!took) return;
    const std::shared_ptr<Verrin::Entities::UserEntities>& entities = _userEntities.Value();
    if (entities != nullptr) entities->User.Event(WildWeaveCastEvent{WildWeavePower::Telekinesis}).Invoke();
}

void TelekinesisDesktopGrabHandler::SetRotation() {
    if (_grabRotationActiveAction == nullptr || !_grabRotationActiveAction->GetState(InputSource::Any)) return;
    if (_grabRotationVectorAction == nullptr) return;
    const Engine::Vector2 r = _grabRotationVectorAction->GetState(InputSource::Any);
    // The vector counts as this call's amount, with no frame time in it. With a multiplier of 3,
    // (2, 1) gives Euler(3, -6, 0).
    const Engine::Quaternion delta = Engine::Quaternion::Euler(r.y * _rotationMultiplier, -r.x * _rotationMultiplier, 0.0f);
    // Multiplying from the left turns the point about its parent's axes, not about its own already
    // turned ones.
    _telekinesisGrabTransform.SetLocalRotation(delta * _telekinesisGrabTransform.localRotation());
}

void TelekinesisDesktopGrabHandler::ResetTelekinesis() {
    _handEntity.Remove<TelekinesisVelocityComponent>();
    if (const GrabPointAttachment attachment = AttachGrabPoint(); attachment.attached)
        _telekinesisGrabTransform.SetPosition(Engine::Vector3::zero());
    _telekinesisGrabTransform.SetLocalPosition(Engine::Vector3::zero());
    _telekinesisGrabTransform.SetLocalRotation(Engine::Quaternion::identity());

    _held.clear();
    // Copied to a list first, because removing the component while walking the registry would
    // change the set being walked.
    for (Entity entity : EntityComponentsRegistry<TelekinesisGrabbedComponent>::GetEntities(true)) _held.push_back(entity);
    for (Entity entity : _held) {
        entity.Remove<TelekinesisGrabbedComponent>();
        TelekinesisHoverDurationComponent duration;
        // Other objects keep their hover mark and can be taken again by the next hold.
        if (entity.TryGet(duration, true) && duration.DisableAfterRelease) entity.Remove<TelekinesisHoverComponent>();
    }
    _held.clear();
}

} // namespace WildWeave
