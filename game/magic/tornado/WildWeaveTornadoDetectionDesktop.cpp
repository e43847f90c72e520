/*
 * Charges the tornado from events on the user's entity instead of from a gesture. Adding the
 * charging component sets _isCharging, Update then raises _charge and copies it to the hand
 * entity, and the thrown event ends it with a throw or an emptied charge. The hand's behavior and
 * this class meet through the hand entity: its charge component and TornadoThrownEvent.
 */
#include "game/magic/tornado/WildWeaveTornadoDetectionDesktop.h"

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "game/entities/HandEntity.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/TornadoChargePositionComponent.h"
#include "game/magic/TornadoThrownEvent.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
void RegisterWildWeaveTornadoDetectionDesktop() {
    static const bool registered = (Engine::ComponentTypes::Register<WildWeaveTornadoDetectionDesktop>(&WildWeaveTornadoDetectionDesktop::CopyFields), true);
    (void)registered;
}
} // namespace

WildWeaveTornadoDetectionDesktop::WildWeaveTornadoDetectionDesktop() { RegisterWildWeaveTornadoDetectionDesktop(); }

// The running charge and the listened user are left out, so a copy starts uncharged and attaches
// its own listeners.
void WildWeaveTornadoDetectionDesktop::CopyFields(const WildWeaveTornadoDetectionDesktop& from, WildWeaveTornadoDetectionDesktop& to) {
    to._chargeUpDuration = from._chargeUpDuration;
    to._minCharge = from._minCharge;
    to._inputSource = from._inputSource;
    to._handEntity = from._handEntity;
}

WildWeaveTornadoDetectionDesktop::~WildWeaveTornadoDetectionDesktop() { OnDisable(); }

void WildWeaveTornadoDetectionDesktop::InjectMembers(Engine::DI::Injector& in) {
    in(_userInfo);
    _userEntities.Inject(in);
    in.Optional(_inputSource);
    HandEntity hand(_handEntity);
    in.Optional(hand);
    _handEntity = hand;
}

// Just notes that listening is wanted; the user's entities may not exist yet, so Update keeps
// trying through ListenToUser.
void WildWeaveTornadoDetectionDesktop::OnEnable() { _enabled = true; }

void WildWeaveTornadoDetectionDesktop::ListenToUser() {
    // Called each frame; a listened user that is already set keeps the handlers from being
    // attached twice.
    if (!_enabled || !_listenedUser.IsNull()) return;
    const Verrin::Entities::UserEntities* entities = _userEntities.Get();
    if (entities == nullptr || entities->User.IsNull()) return;
    // Remembered so that OnDisable detaches from this very entity, whatever UserEntities holds by
    // then.
    _listenedUser = entities->User;
    Ext::SubscribeTo<&WildWeaveTornadoDetectionDesktop::OnChargingSpellAdded>(_listenedUser, this, 0);
    Ext::SubscribeTo<&WildWeaveTornadoDetectionDesktop::OnDesktopMagicThrown>(
        _listenedUser, this, MagicThrowListenerOrder::TornadoDetectionDesktop);
}

void WildWeaveTornadoDetectionDesktop::OnDisable() {
    _enabled = false;
    if (_listenedUser.IsNull()) return;
    Ext::UnsubscribeFrom<&WildWeaveTornadoDetectionDesktop::OnChargingSpellAdded>(_listenedUser, this);
    Ext::UnsubscribeFrom<&WildWeaveTornadoDetectionDesktop::OnDesktopMagicThrown>(_listenedUser, this);
    _listenedUser = Entity::Null;
}

void WildWeaveTornadoDetectionDesktop::OnChargingSpellAdded(ChargingAddedEvent& added) {
    const ChargingSpellComponent& charging = added.Component();
    if (charging.ActiveWWSpell != WildWeavePower::Tornado) return;
    _isCharging = true;
    _charge = Engine::Mathf::Clamp01(charging.Charge);
    // Written at once, so readers need not wait for the next Update to see the starting charge.
    if (!_handEntity.IsNull()) _handEntity.GetOrAdd<TornadoChargePositionComponent>().TornadoCharge = _charge;
}

void WildWeaveTornadoDetectionDesktop::Update() {
    ListenToUser();
    if (!_isCharging || _handEntity.IsNull()) return;
    const float dt = Verrin::Common::VerrinTime::deltaTime().Value;
    // With a duration of 2 and dt 0.02, a charge of 0.30 becomes 0.31. A duration of zero or less
    // adds 1, which fills the charge in one step and avoids the division.
    _charge = Engine::Mathf::Clamp01(_charge + (_chargeUpDuration > 0.0f ? dt / _chargeUpDuration : 1.0f));
    // Fetched anew each frame because a throw or a reset removes the component from the hand
    // entity.
    TornadoChargePositionComponent& component = _handEntity.GetOrAdd<TornadoChargePositionComponent>();
    component.TornadoCharge = _charge;
    // LeftHand picks the left hand; every other source, None included, falls to the right.
    const Verrin::Scene::User::IUserHand* hand =
        _userInfo == nullptr ? nullptr
                             : (_inputSource == Verrin::Input::InputSource::LeftHand ? _userInfo->LeftHand() : _userInfo->RightHand());
    // The charge is already written at this point; without a hand the whirl's last placement
    // stays.
    if (hand == nullptr) return;
    component.TornadoInput.Position = hand->Palm().position();
    component.TornadoInput.Axis = Engine::Vector3::up();
    component.TornadoInput.Radius = 0.1f;
    component.TornadoInput.Speed = hand->Velocity().magnitude();
}

void WildWeaveTornadoDetectionDesktop::OnDesktopMagicThrown(DesktopMagicThrownEvent& thrown) {
    if (thrown.SpellType != WildWeavePower::Tornado) return;
    // Saved and cleared before TornadoThrownEvent goes out. The hand's behavior removes the charge
    // component while handling it, and a charge still running would make the next Update add it
    // back.
    const float charge = _charge;
    _isCharging = false;
    _charge = 0.0f;
    if (charge < _minCharge || !thrown.WasThrowSuccessful) {
        // Update stops writing once _isCharging is false, so the last charge would otherwise stay
        // on the hand. A charge equal to the minimum does not come here: 0.25 against 0.25 throws.
        if (!_handEntity.IsNull()) _handEntity.GetOrAdd<TornadoChargePositionComponent>().TornadoCharge = 0.0f;
        return;
    }
    if (!_handEntity.IsNull()) _handEntity.Event(TornadoThrownEvent{thrown.Velocity}).Invoke();
    // Consumed after the throw was raised, so later listeners do not answer the same throw with
    // another spell.
    EntityEvents::Consume(thrown);
}

} // namespace WildWeave
