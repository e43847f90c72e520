/*
 * Turns slice reports from the drawer into damage and push events on the entity that was cut.
 * OnEnable looks up the blade's entity and rigid body and subscribes to the drawer; each report
 * then goes through CutVelocity, and the resulting speed decides whether the cut counts and how
 * strongly. The hand may arrive by injection or through SetInputSource, and until then reports are
 * ignored.
 */
#include "game/magic/sword/WildWeaveSwordDamage.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/damage/types/DamageType.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/transforms/TransformUtil.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/contracts/InputActions.h"

namespace WildWeave {

using Verrin::Entities::Entity;

namespace {
using SlicedHandler = Engine::Delegate<void(Entity, Engine::Vector3)>;
}


namespace {
void RegisterWildWeaveSwordDamageCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<WildWeaveSwordDamage>(&WildWeaveSwordDamage::CopyFields), true);
    (void)registered;
}
} // namespace

WildWeaveSwordDamage::WildWeaveSwordDamage() { RegisterWildWeaveSwordDamageCopy(); }

// The strength modifier, the hand and the injected services are not copied, so a copy starts at
// strength 1 until it is given its own.
void WildWeaveSwordDamage::CopyFields(const WildWeaveSwordDamage& from, WildWeaveSwordDamage& to) {
    to._sliceDecalDrawer = from._sliceDecalDrawer;
    to._damageRange = from._damageRange;
    to._velocityRange = from._velocityRange;
    to._forceMultiplier = from._forceMultiplier;
}

void WildWeaveSwordDamage::OnAfterClone(const Engine::ComponentRemap& remap) {
    // Points the copy at its own drawer; otherwise it would subscribe to the template's and answer
    // for the template's cuts.
    _sliceDecalDrawer = remap.Map(_sliceDecalDrawer.Get());
}

WildWeaveSwordDamage::~WildWeaveSwordDamage() { OnDisable(); }

void WildWeaveSwordDamage::InjectMembers(Engine::DI::Injector& in) {
    in.Into(_strengthModifier);
    in(_poseAction, Verrin::Interaction::InputActions::Pose);
    in(_userInfo);
    in(_inputSource);
}

void WildWeaveSwordDamage::OnEnable() {
    Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _swordEntity);
    _rigidbody = GetComponent<Engine::RigidBody>();
    // An existing subscription blocks a second one, which would double every cut. A drawer set
    // while enabled therefore takes effect only after a disable and a new enable.
    if (::Verrin::WildWeave::SwordSliceDecalDrawer* drawer = _sliceDecalDrawer.Get(); drawer != nullptr && _subscribedDrawer.Get() == nullptr) {
        _subscribedDrawer = drawer;
        drawer->EntitySliced.Add(SlicedHandler::From<&WildWeaveSwordDamage::SliceDecalDrawerOnEntitySliced>(this));
    }
}

void WildWeaveSwordDamage::OnDisable() {
    // Unsubscribes from the remembered drawer instead of the editor field, which may have been
    // changed since.
    if (::Verrin::WildWeave::SwordSliceDecalDrawer* drawer = _subscribedDrawer.Get())
        drawer->EntitySliced.Remove(SlicedHandler::From<&WildWeaveSwordDamage::SliceDecalDrawerOnEntitySliced>(this));
    _subscribedDrawer = nullptr;
}

Engine::Vector3 WildWeaveSwordDamage::CutVelocity() const {
    // Without user info the rigid-body branch is taken. There a blade moving at 8 m/s counts as a
    // cut at 2 m/s, so VelocityRange serves both ways of playing.
    if (_userInfo != nullptr && _userInfo->IsVR()) {
        if (_poseAction == nullptr || !_inputSource.has_value()) return Engine::Vector3::zero();
        const Engine::Vector3 local = _poseAction->GetState(*_inputSource).Velocity;
        return Verrin::Common::TransformUtil::TransformDirection(_userInfo->Transform(), local);
    }
    const Engine::RigidBody* body = _rigidbody.Get();
    return body != nullptr ? body->velocity() * DesktopVelocityShare : Engine::Vector3::zero();
}

void WildWeaveSwordDamage::SliceDecalDrawerOnEntitySliced(Entity slicedEntity, Engine::Vector3 slicePosition) {
    if (!_inputSource.has_value() || slicedEntity.IsPartOfUser()) return;
    const Engine::Vector3 velocity = CutVelocity();
    const float speed = velocity.magnitude();
    // Ordered gives the smaller end even if the range was entered the wrong way round. A speed
    // exactly at the minimum still cuts, with the lowest damage and push.
    if (speed < _velocityRange.Ordered().min) return;
    const float a = Verrin::Common::InverseLerp(_velocityRange, speed);
    const float deltaTime = Engine::Time::deltaTime();
    // With VelocityRange 2..6 a cut at 3 m/s gives a = 0.25. If DamageRange yields 40 there, a
    // frame of 0.02 seconds at strength 1.5 deals 40 * 0.02 * 1.5 = 1.2.
    EntityDamageExtensions::DirectDamage(_swordEntity, slicedEntity,
                                         _damageRange.Lerp(a) * deltaTime * _strengthModifier.Value(), DamageType::Kinetic);
    // Only the direction is taken from the velocity; its size already counts through a, and using
    // it here again would make speed weigh twice.
    const Engine::Vector3 force = velocity.normalized() * (_forceMultiplier.Lerp(a) * deltaTime * _strengthModifier.Value());
    EntityPushedEventExtensions::PushEvent(_swordEntity, force, slicePosition, Engine::ForceMode::Impulse)
        .To(slicedEntity)
        .Invoke();
}

} // namespace WildWeave
