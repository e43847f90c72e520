/*
 * Turns hand contact into cap movement, and cap movement into press and release events. In each
 * physics step Overlap looks for a collider, FixedUpdate places the cap by how deep that collider
 * penetrates, and the resulting push amount decides between Press and Release. An interaction on
 * the entity takes a second path: it sets _forcedPushedAmount, which makes the physics step skip
 * contacts, and calls Press or Release directly. Awake has to run before the first step, since cap
 * positions are measured from _startPos.
 */
#include "game/courtyard/PushButton.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/entities/HandEntity.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using ::Verrin::Input::InputSource;

namespace {
// One collider at most is considered per step, by every button; the query allocates nothing.
std::array<Engine::Collider*, 1>& CollidersBuffer() {
    // Shared by all buttons, so a result has to be read out before the next query; Overlap clears
    // the slot first and copies the pointer straight after.
    static std::array<Engine::Collider*, 1> buffer{}; // frame-local
    return buffer;
}
} // namespace

PushButton::PushButton() {
    static const bool registered = (Engine::ComponentTypes::Register<PushButton>(&PushButton::CopyFields), true);
    (void)registered;
}

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
PushButton::~PushButton() { OnDisable(); }

// Copies the editor data alone. The entity, subscription, rest pose, press state and listeners of
// the target stay as they are.
void PushButton::CopyFields(const PushButton& from, PushButton& to) {
    to._collisionMask = from._collisionMask;
    to._pushDistance = from._pushDistance;
    to._pressThreshold = from._pressThreshold;
    to._releaseThreshold = from._releaseThreshold;
    to._pressCooldown = from._pressCooldown;
    to._pressButtonHaptic = from._pressButtonHaptic;
    to._releaseButtonHaptic = from._releaseButtonHaptic;
    to._axisEnum = from._axisEnum;
}

void PushButton::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void PushButton::Run() {
    Entity entity;
    ::Verrin::Entities::TryGetEntity(sceneObject(), entity);
    _entity = entity;
}

void PushButton::Awake() {
    if (_entity.IsNull()) Run();
    _collider = sceneObject().GetComponent<Engine::BoxCollider>();
    _startPos = transform().localPosition();
}

void PushButton::OnEnable() {
    if (_entity.IsNull() || !_subscribed.IsNull()) return;
    // Kept apart from _entity so that OnDisable unsubscribes from the entity that was subscribed
    // to, even if Run has since stored another. While it is set, a second subscription is refused.
    _subscribed = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&PushButton::OnInteractedAdded>(_subscribed, this, 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<&PushButton::OnInteractedRemoved>(_subscribed, this, 0);
}

void PushButton::OnDisable() {
    // The destructor calls this as well, so a repeated call has to do nothing.
    if (_subscribed.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&PushButton::OnInteractedAdded>(_subscribed, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&PushButton::OnInteractedRemoved>(_subscribed, this);
    _subscribed = Entity::Null;
}

bool PushButton::Overlap(Engine::Collider*& found) const {
    const Engine::BoxCollider* box = _collider.Get();
    if (box == nullptr) return false;
    const Engine::Transform& t = transform();
    const Engine::Vector3 center = t.TransformPoint(box->center());
    // The box size is local and the query works in world units: a size of 0.1 under a scale of 0.5
    // gives a half extent of 0.025.
    const Engine::Vector3 halfExtents = Engine::Vector3::Scale(box->size(), t.lossyScale()) * 0.5f;
    auto& buffer = CollidersBuffer();
    buffer[0] = nullptr;
    const int32_t count = Engine::Physics::OverlapBoxNonAlloc(center, halfExtents, buffer, t.rotation(), _collisionMask.value,
                                                              Engine::QueryTriggerInteraction::Collide);
    found = count > 0 ? buffer[0] : nullptr;
    return found != nullptr;
}

void PushButton::FixedUpdate() {
    const int axis = Axis();
    const float rest = RestAxis();
    Engine::Transform& t = transform();
    if (_forcedPushedAmount) {
        Engine::Vector3 held = _startPos;
        held[axis] = Engine::Mathf::Lerp(rest, rest - _pushDistance, *_forcedPushedAmount);
        t.SetLocalPosition(held);
        return;
    }
    Engine::BoxCollider* box = _collider.Get();
    if (box == nullptr) return;
    Engine::Collider* found = nullptr;
    if (!Overlap(found)) {
        // A finger that has left the pushed-in pose may still touch the cap at rest, so the cap
        // goes back first and the second query runs from there. If that finds nothing either,
        // _pushAmount and _isPressed keep their last values.
        t.SetLocalPosition(_startPos);
        if (!Overlap(found)) return;
    }
    Entity entity;
    if (!::Verrin::Entities::TryGetEntity(found->transform(), entity)) return;
    HandEntity hand;
    if (!HandComponentExtensions::IsHand(entity, hand)) return;
    if (dynamic_cast<Engine::BoxCollider*>(found) != nullptr) return;
    const InputSource source =
        entity.Get<HandComponent>().Hand() == ::Verrin::Common::Hand::Left ? InputSource::LeftHand : InputSource::RightHand;

    // Without a computed penetration this rest pose is used unchanged, giving a push amount of 0,
    // which can release a pressed button. Otherwise only the chosen axis is replaced.
    Engine::Vector3 local = _startPos;
    Engine::Vector3 direction;
    float distance = 0.0f;
    const Engine::Transform& other = found->transform();
    if (Engine::Physics::ComputePenetration(box, t.position(), t.rotation(), found, other.position(), other.rotation(), direction,
                                            distance)) {
        const Engine::Vector3 worldTarget = t.position() + direction * distance;
        const Engine::Transform* parent = t.parent();
        const Engine::Vector3 target = parent != nullptr ? parent->InverseTransformPoint(worldTarget) : worldTarget;
        // std::clamp needs its bounds in order, and a negative _pushDistance would swap them. Rest
        // 0.02 with distance 0.01 allows 0.01 to 0.02.
        const float low = std::min(rest, rest - _pushDistance);
        const float high = std::max(rest, rest - _pushDistance);
        local[axis] = std::clamp(target[axis], low, high);
    }
    t.SetLocalPosition(local);
    // With rest 0 and distance 0.01, a local value of -0.0095 gives 0.95, which presses at the
    // default threshold of 0.9. Release waits until the cap is back at -0.005 (0.5); in between
    // the state holds, so small movements near one threshold do not toggle it. A zero distance has
    // no range to measure and counts as 0.
    _pushAmount = _pushDistance == 0.0f ? 0.0f : Engine::Mathf::Clamp01(Engine::Mathf::InverseLerp(rest, rest - _pushDistance, local[axis]));

    // The cap has already moved by now: the cooldown holds back the events, not the motion.
    if (Engine::Time::time() < _lastPressTime + _pressCooldown) return;
    if (_pushAmount > _pressThreshold && !_isPressed)
        Press(source);
    else if (_pushAmount <= _releaseThreshold && _isPressed)
        Release(source);
}

void PushButton::Press(InputSource inputSource) {
    // Set before the event, so that listeners read isPressed() as true.
    _isPressed = true;
    _pressedEvent.InvokeGuarded([this](const std::exception& e) { Engine::Log::Exception(e, this); }, *this);
    _lastPressTime = Engine::Time::time();
    if (Verrin::Input::HapticActionSO* haptic = _pressButtonHaptic.Get()) haptic->Execute(inputSource);
}

void PushButton::Release(InputSource inputSource) {
    _isPressed = false;
    _releasedEvent.InvokeGuarded([this](const std::exception& e) { Engine::Log::Exception(e, this); }, *this);
    if (Verrin::Input::HapticActionSO* haptic = _releaseButtonHaptic.Get()) haptic->Execute(inputSource);
}

void PushButton::OnInteractedAdded(InteractedAddedEvent&) {
    // The cap itself moves in the next physics step, which reads this value.
    _forcedPushedAmount = 1.0f;
    Press(InputSource::Any);
}

void PushButton::OnInteractedRemoved(InteractedRemovedEvent&) {
    _forcedPushedAmount.reset();
    Release(InputSource::Any);
}

} // namespace WildWeave
