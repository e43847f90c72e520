/*
 * Turns the cap's distance from its rest position into press and release calls. Update polls that
 * distance and leads to Press or Release, which share two flags: _hasDoneFirstPress marks the cap
 * as down, and _hasPressed holds calls back until a queued time clears it. The entity event takes
 * another route: it only tweens the constant force, and the same polling then notices the moving
 * cap. Run has to fill the component references before OnEnable can use them. Callbacks may
 * destroy the button, so a handle to itself is checked before members are touched again.
 */
#include "game/courtyard/ArticulationButtonPress.h"

#include "engine/base/Delegate.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

ArticulationButtonPress::ArticulationButtonPress() {
    // The static initialiser registers the type once, at the first default construction; the comma
    // expression only supplies the bool it needs.
    static const bool registered =
        (Engine::ComponentTypes::Register<ArticulationButtonPress>(&ArticulationButtonPress::CopyFields), true);
    (void)registered;
}

ArticulationButtonPress::ArticulationButtonPress(const ArticulationButtonPress& other)
    : Engine::SceneComponent(other), Verrin::Common::IGetComponentAttributeContainer(other) {
    // Only the tuning is copied. The cached references, queued clearings, running tween and
    // subscription start empty, so the copy finds its own components in Awake and never
    // unsubscribes from an entity it did not subscribe to.
    CopyFields(other, *this);
}

ArticulationButtonPress::~ArticulationButtonPress() {
    // The subscription holds a pointer to this object, so it must not outlive it; after OnDisable
    // _listenedEntity is null and nothing is left to do.
    if (!_listenedEntity.IsNull())
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ArticulationButtonPress::OnInteractedAdded>(_listenedEntity, this);
}

void ArticulationButtonPress::CopyFields(const ArticulationButtonPress& from, ArticulationButtonPress& to) {
    to._pressEvent = from._pressEvent;
    to._releaseEvent = from._releaseEvent;
    to._useDelay = from._useDelay;
    to._root = from._root;
    to._delayButtonPressTime = from._delayButtonPressTime;
    to._distanceToPress = from._distanceToPress;
    to._buttonPressSound = from._buttonPressSound;
    to._tweenTime = from._tweenTime;
    to._delayBetweenDownUp = from._delayBetweenDownUp;
    to._simulatedPressForce = from._simulatedPressForce;
    to._isEnabled = from._isEnabled;
}

void ArticulationButtonPress::Run() {
    _body = GetComponent<Engine::ArticulationBody>();
    _articulationForce = GetComponent<ArticulationConstantForce>();
    _collider = GetComponent<Engine::Collider>();
    Entity entity;
    ::Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
}

void ArticulationButtonPress::Awake() {
    if (_body.Get() == nullptr || _articulationForce.Get() == nullptr || _collider.Get() == nullptr || _entity.IsNull()) Run();
}

void ArticulationButtonPress::OnEnable() {
    if (Engine::ArticulationBody* root = _root.Get()) root->SetEnabled(true);
    if (Engine::ArticulationBody* body = _body.Get()) body->SetEnabled(true);
    if (ArticulationConstantForce* force = _articulationForce.Get()) force->SetEnabled(true);
    if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
    // The rest position is in world space and is taken only here, so the cap should be at rest
    // when the button is enabled.
    _originalPos = transform().position();
    // _listenedEntity records where the subscription was made: it prevents a second one and lets
    // the removal reach the same entity even if Run has since changed _entity.
    if (_listenedEntity.IsNull() && !_entity.IsNull()) {
        _listenedEntity = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&ArticulationButtonPress::OnInteractedAdded>(_listenedEntity, this, 0);
    }
}

void ArticulationButtonPress::OnDisable() {
    if (ArticulationConstantForce* force = _articulationForce.Get()) force->SetEnabled(false);
    if (Engine::ArticulationBody* body = _body.Get()) body->SetEnabled(false);
    if (Engine::ArticulationBody* root = _root.Get()) root->SetEnabled(false);
    if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    if (!_listenedEntity.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ArticulationButtonPress::OnInteractedAdded>(_listenedEntity, this);
        _listenedEntity = Entity::Null;
    }
}

void ArticulationButtonPress::ApplyClearings(double time) {
    bool due = false;
    // Looking only at the front relies on the times being queued in ascending order, which holds
    // as long as _delayButtonPressTime is not lowered while entries wait.
    while (!_pressClearings.empty() && _pressClearings.front() <= time) {
        _pressClearings.pop_front();
        due = true;
    }
    if (due) _hasPressed = false;
}

void ArticulationButtonPress::Update() {
    // With now 13.00 and a frame of 0.02 s, times up to 12.98 are cleared first; one at 12.99
    // still holds back this frame's check and is cleared after it.
    const double now = Engine::Time::timeAsDouble();
    // Clearings that fell due before this frame (also while disabled) count before this frame's check.
    ApplyClearings(now - Engine::Time::deltaTime());
    if (_isEnabled) {
        const float distance = Engine::Vector3::Distance(_originalPos, transform().position());
        if (distance >= _distanceToPress) {
            const Engine::Handle<ArticulationButtonPress> self(this);
            Press();
            // If a callback destroyed the button the handle is null, and ApplyClearings below
            // would touch freed members.
            if (self.Get() == nullptr) return;
        } else if (_hasDoneFirstPress) {
            const Engine::Handle<ArticulationButtonPress> self(this);
            Release();
            if (self.Get() == nullptr) return;
        }
    }
    // A clearing due this frame runs after the frame's check, as a wait of that length would.
    ApplyClearings(now);
}

void ArticulationButtonPress::Press() {
    if (!_hasDoneFirstPress) {
        _hasDoneFirstPress = true;
        if (Verrin::Audio::AudioAsset* sound = _buttonPressSound.Get())
            AudioClipComponentExtensions::AsNewEntity(*sound).WithPosition(transform().position()).SpawnedBy(_entity);
        // Tested before _hasPressed is set further down; the other way round, a push would
        // suppress its own calls.
        if (!_hasPressed) {
            const Engine::Handle<ArticulationButtonPress> self(this);
            _pressEvent.Invoke();
            if (self.Get() == nullptr) return;
            _buttonDownEvent.Invoke();
            if (self.Get() == nullptr) return;
        }
    }
    // Runs on every frame the cap is down, not just the first. With a delay of 3, a tap from 10.0
    // to 10.5 queues times from 13.0 to 13.5; a push at 11.0 plays its sound but runs no calls,
    // while one at 13.6 runs them.
    if (_useDelay) {
        _hasPressed = true;
        _pressClearings.push_back(Engine::Time::timeAsDouble() + _delayButtonPressTime);
    }
}

void ArticulationButtonPress::Release() {
    // Cleared before the early return, so that a held-back release still lets the next push count
    // as a new one.
    _hasDoneFirstPress = false;
    if (_hasPressed) return;
    const Engine::Handle<ArticulationButtonPress> self(this);
    _releaseEvent.Invoke();
    if (self.Get() == nullptr) return;
    _buttonUpEvent.Invoke();
}

void ArticulationButtonPress::OnInteractedAdded(InteractedAddedEvent&) {
    // Starting again midway would take the half-turned force as the original and restore the wrong
    // value at the end.
    if (_activeRoutine.IsActive()) return;
    StartSimulatedPress();
}

void ArticulationButtonPress::StartSimulatedPress() {
    ArticulationConstantForce* force = _articulationForce.Get();
    if (force == nullptr) return;
    const Engine::Vector3 original = force->Force();
    // A near-zero force has no usable direction, so the zero vector stands in and the tween moves
    // nothing. Otherwise a force of (0, 10, 0) with a press force of 50 gives (0, -50, 0).
    const Engine::Vector3 direction = original.magnitude() <= 0.00001f ? Engine::Vector3::zero() : original.normalized();
    const Engine::Vector3 pushed = direction * -_simulatedPressForce;
    // The tween's delegates hold a handle rather than the raw pointer, so a step taken after the
    // force is destroyed reads zero and writes nothing.
    const Engine::Handle<ArticulationConstantForce> handle(force);
    const auto get = Engine::Delegate<Engine::Vector3()>::FromLambda(force, [handle] {
        const ArticulationConstantForce* live = handle.Get();
        return live != nullptr ? live->Force() : Engine::Vector3::zero();
    });
    const auto set = Engine::Delegate<void(Engine::Vector3)>::FromLambda(force, [handle](Engine::Vector3 value) {
        if (ArticulationConstantForce* live = handle.Get()) live->SetForce(value);
    });
    Engine::Tween down = Engine::Tweens::To(get, set, pushed, _tweenTime);
    down.SetEase(Engine::Ease::InCubic).SetTarget(force);
    Engine::Tween up = Engine::Tweens::To(get, set, original, _tweenTime);
    up.SetEase(Engine::Ease::OutCubic).SetTarget(force);
    Engine::Sequence press = Engine::Tweens::CreateSequence();
    // With the default times the force turns from 0 to 0.15 s, stays turned until 0.25 s and is
    // back at 0.40 s.
    press.Insert(0.0f, down).Insert(_delayBetweenDownUp, up);
    press.SetTarget(force);
    _activeRoutine = press;
}

} // namespace WildWeave
