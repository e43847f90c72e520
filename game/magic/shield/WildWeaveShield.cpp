/*
 * Raises a shield on one of the user's hands, either from a gesture polled in each Update or from
 * a voice event heard between OnEnable and OnDisable. Both paths first settle _currentHand and
 * _handEntity through HandFurther, then check that hand's grab input and in-use mark, and end in
 * SpawnShield. SpawnShield takes no arguments and reads that pair, so the two fields must name the
 * same hand when it runs. The gesture path gives up when the chosen hand will not do, while the
 * voice path tries the other hand.
 */
#include "game/magic/shield/WildWeaveShield.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/courtyard/KickBackEvent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/gestures/BehaviorGraphExtensions.h"
#include "packages/interaction/contracts/InputActions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;

// The voice subscription is made with this object's address, so it has to be gone before the
// object is. When OnDisable has already run, _listening is false and this call does nothing.
WildWeaveShield::~WildWeaveShield() { OnDisable(); }

void WildWeaveShield::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_wildWeave);
    in(_userInfo);
    in(_userHistory);
    in(_userEntities);
    in(_grabAction, Verrin::Interaction::InputActions::Grab);
}

void WildWeaveShield::OnEnable() {
    // A second OnEnable without an OnDisable between them would otherwise subscribe the handler
    // again.
    if (_listening) return;
    _listening = true;
    EntityEvents::SubscribeTo<&WildWeaveShield::ActivateShieldVoice>(this, 0);
}

void WildWeaveShield::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::UnsubscribeFrom<&WildWeaveShield::ActivateShieldVoice>(this);
}

// Every source other than LeftHand, None included, yields the right hand's entity. Without the
// user's entities the result is the null entity.
Entity WildWeaveShield::HandEntityOf(InputSource hand) const {
    if (_userEntities == nullptr) return Entity::Null;
    return hand == InputSource::LeftHand ? _userEntities->LeftHand : _userEntities->RightHand;
}

// With no grab action injected no hand counts as grabbing, so neither the gesture nor the voice
// path reaches SpawnShield.
bool WildWeaveShield::IsGrabbing(InputSource hand) const { return _grabAction != nullptr && _grabAction->GetState(hand); }

Engine::Vector3 WildWeaveShield::GetShieldPosition() const {
    if (_userInfo == nullptr || _userInfo->Head() == nullptr || _userInfo->LeftHand() == nullptr || _userInfo->RightHand() == nullptr)
        return transform().position();
    const Engine::Vector3 left = _userInfo->LeftHand()->Transform().position();
    const Engine::Vector3 right = _userInfo->RightHand()->Transform().position();
    const Engine::Vector3 head = _userInfo->Head()->Transform().position();
    const Engine::Vector3 mid = (left + right) / 2.0f;
    const Engine::Vector3 away = mid - head;
    const float length = away.magnitude();
    // Hands that meet at the head would divide by zero here; the zero direction leaves the point
    // at the midpoint instead. Example: head (0, 1.6, 0) and midpoint (0, 1.2, 0.3) give away (0,
    // -0.4, 0.3), length 0.5 and direction (0, -0.8, 0.6); a distance of 0.5 then puts the point
    // at (0, 0.8, 0.6).
    const Engine::Vector3 direction = length > MinimumDirectionLength ? away / length : Engine::Vector3::zero();
    const WildWeaveShieldSettings* settings = _settings.Get();
    return mid + direction * (settings != nullptr ? settings->DistanceInFrontOfHands() : 0.0f);
}

// Changes _currentHand even if the caller then spawns nothing, so CurrentHand() can name a hand
// that has no shield. The caller must store the returned entity in _handEntity to keep the two in
// step.
Entity WildWeaveShield::HandFurther(Engine::Vector3 position) {
    if (_userInfo == nullptr || _userInfo->LeftHand() == nullptr || _userInfo->RightHand() == nullptr) {
        _currentHand = InputSource::RightHand;
        return HandEntityOf(_currentHand);
    }
    const float right = (_userInfo->RightHand()->Transform().position() - position).magnitude();
    const float left = (_userInfo->LeftHand()->Transform().position() - position).magnitude();
    _currentHand = left < right ? InputSource::LeftHand : InputSource::RightHand;
    return HandEntityOf(_currentHand);
}

// Tests the hands one by one: a grabbing hand that is in use and a free hand that is not grabbing
// do not add up to an armed pair.
bool WildWeaveShield::IsArmed() const {
    for (const InputSource hand : {InputSource::LeftHand, InputSource::RightHand})
        if (IsGrabbing(hand) && !HandEntityOf(hand).Has<HandIsBeingUsedComponent>(true)) return true;
    return false;
}

void WildWeaveShield::Update() {
    Verrin::Gestures::BehaviorGraph* gesture = _gesture.Get();
    // The cheap checks come first, so the gesture graph is evaluated only in frames where a hand
    // could take a shield.
    if (gesture == nullptr || _userHistory == nullptr || !IsArmed()) return;
    if (!Verrin::Gestures::BehaviorGraphExtensions::Evaluate(*gesture, *_userHistory)) return;
    _handEntity = HandFurther(GetShieldPosition());
    // IsArmed passed for either hand, but the nearer one may be the other, so both conditions are
    // asked again for the chosen hand. Example: the right hand is free and grabs, the left is
    // nearer and open; nothing spawns. The in-use mark is also what stops a gesture that is held
    // on from raising another shield on the same hand.
    if (_handEntity.Has<HandIsBeingUsedComponent>(true)) return;
    if (IsGrabbing(_currentHand)) SpawnShield();
}

void WildWeaveShield::ActivateShieldVoice(WWPowerVoiceEvent& voiceEvent) {
    if (voiceEvent.WildWeavePower != WildWeavePower::Shield || EntityEvents::WasImplemented(voiceEvent)) return;
    const Engine::Vector3 head =
        _userInfo != nullptr && _userInfo->Head() != nullptr ? _userInfo->Head()->Transform().position() : transform().position();
    _handEntity = HandFurther(head);
    const auto unusable = [this](InputSource hand, Entity entity) {
        // Asked without the true that Update passes, which makes a disabled mark count as well.
        return entity.Has<HandIsBeingUsedComponent>() || !IsGrabbing(hand);
    };
    // Example: the left hand is nearer the head but already in use, and the right hand grabs and
    // is free. The first test fails the left hand, both fields switch to the right, the second
    // test passes and the shield goes there.
    if (unusable(_currentHand, _handEntity)) {
        _currentHand = _currentHand == InputSource::LeftHand ? InputSource::RightHand : InputSource::LeftHand;
        _handEntity = HandEntityOf(_currentHand);
        if (unusable(_currentHand, _handEntity)) return;
    }
    SpawnShield();
}

void WildWeaveShield::SpawnShield() {
    const WildWeaveShieldSettings* settings = _settings.Get();
    // Checked before anything is raised or marked: a hand marked with no shield to release it
    // would stay in use.
    if (settings == nullptr || !settings->ShieldPrefab()) {
        Engine::Log::Error("The shield spell has no shield template; no shield comes up.", &sceneObject());
        return;
    }
    const Entity user = _userEntities != nullptr ? _userEntities->User : Entity::Null;
    user.Event(WildWeaveCastEvent{WildWeavePower::Shield}).Invoke();
    _handEntity.WantToAdd<HandIsBeingUsedComponent>(this);
    EntityEvents::Invoke(KickBackEvent{_currentHand, false});

    _shield = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(settings->ShieldPrefab())
                  .WithParent(&transform())
                  .WithPosition(Engine::Vector3::zero())
                  .WithRotation(Engine::Quaternion::identity())
                  .SpawnedBy(user);
    // Cleared first, so that SpectralShield() does not go on returning the previous shield's
    // component when the new one has no scene object or no such component.
    _spectralShield = nullptr;
    Engine::Handle<Engine::SceneObject> made;
    if (Verrin::Entities::Components::TryGetGameObject(_shield, made) && made.Get() != nullptr) {
        if (auto* spectral = made->GetComponentInChildren<WildWeaveSpectralShield>(true)) {
            _spectralShield = spectral;
            spectral->SetServices(_grabAction, _userInfo);
            // Must be the same key that WantToAdd was given above, since the shield releases the
            // mark under it.
            spectral->SetHandInUseOwner(this);
            spectral->SetCurrentHand(_currentHand);
            spectral->SetHandEntity(_handEntity);
        }
    }
    if (WildWeaveBehavior* wildWeave = _wildWeave.Get()) wildWeave->ClearSimulatedParticles();
}

} // namespace WildWeave
