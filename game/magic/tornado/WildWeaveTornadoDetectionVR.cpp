/*
 * Charges the tornado from a circling gesture or a voice command and releases it on a throw. Each
 * Update asks the gesture graph and the held particle count whether the circle is being made,
 * moves _charge up or down and writes charge and placement to the hand entity. OnMagicThrown and
 * ForceActivate run between updates and change the same _charge. The graph instance lives from
 * OnEnable to OnDisable, so graph and hand must be set before enabling.
 */
#include "game/magic/tornado/WildWeaveTornadoDetectionVR.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/concepts/EntityComponentRemoveMonitor.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/entities/HandEntity.h"
#include "game/magic/MagicThrowListenerOrder.h"
#include "game/magic/TornadoChargePositionComponent.h"
#include "game/magic/TornadoThrownEvent.h"
#include "game/magic/charge/ChargedSpell.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/gestures/UserFrame.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Ext = Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using HandUseMonitor = EntityComponentRemoveMonitor<HandIsBeingUsedComponent>;

namespace {
void RegisterWildWeaveTornadoDetectionVR() {
    static const bool registered = (Engine::ComponentTypes::Register<WildWeaveTornadoDetectionVR>(&WildWeaveTornadoDetectionVR::CopyFields), true);
    (void)registered;
}
} // namespace

WildWeaveTornadoDetectionVR::WildWeaveTornadoDetectionVR() { RegisterWildWeaveTornadoDetectionVR(); }

// Graph instance, charge and throw cooldown belong to one instance and stay behind; the copy makes
// its own graph when it is enabled.
void WildWeaveTornadoDetectionVR::CopyFields(const WildWeaveTornadoDetectionVR& from, WildWeaveTornadoDetectionVR& to) {
    to._behaviorGraph = from._behaviorGraph;
    to._minParticleCount = from._minParticleCount;
    to._chargeDuration = from._chargeDuration;
    to._dischargeDuration = from._dischargeDuration;
    to._minCharge = from._minCharge;
    to._throwCooldown = from._throwCooldown;
    to._handLastUsedCooldown = from._handLastUsedCooldown;
    to._hand = from._hand;
    to._inputSource = from._inputSource;
    to._handEntity = from._handEntity;
}

WildWeaveTornadoDetectionVR::~WildWeaveTornadoDetectionVR() { OnDisable(); }

void WildWeaveTornadoDetectionVR::InjectMembers(Engine::DI::Injector& in) {
    _wildWeave.Inject(in);
    in(_userHistory);
    in(_userInfo);
    _userEntities.Inject(in);
    in.Optional(_hand);
    in.Optional(_inputSource);
    HandEntity hand(_handEntity);
    in.Optional(hand);
    _handEntity = hand;
}

void WildWeaveTornadoDetectionVR::OnEnable() {
    if (_listening) return;
    _listening = true;
    // Subscribed right away, as it needs no user entity; the throw listener has to wait for one in
    // ListenToUser.
    EntityEvents::SubscribeTo<&WildWeaveTornadoDetectionVR::ForceActivate>(this, 0);
    if (const Verrin::Gestures::BehaviorGraph* graph = _behaviorGraph.Get(); graph != nullptr && graph->GraphAsset() != nullptr) {
        _graphInstance = graph->CreateInstance();
        // The instance is told its hand once, here; a hand changed later is not seen by the graph
        // until the next enable.
        _graphInstance.SetProperty(_hand);
        // These names must match the graph's properties exactly. If one is missing, the gesture
        // can still charge, but the circle no longer places the whirl.
        _circlePosition = _graphInstance.GetProperty<Verrin::Common::Position>("Circle Origin");
        _circleAxis = _graphInstance.GetProperty<Verrin::Common::Direction>("Circle Axis");
        if (_circlePosition == nullptr || _circleAxis == nullptr)
            Engine::Log::Error("The tornado graph has no \"Circle Origin\" or \"Circle Axis\"; the whirl stays where it was.",
                               &sceneObject());
    } else {
        // Without an instance, detection stays false in Update, yet the voice command can still
        // fill the charge.
        Engine::Log::Error("The tornado detection has no circle graph; no gesture charges it.", &sceneObject());
    }
    // Update asks this monitor how long ago the hand was in use. The _listening guard pairs each
    // start with one stop.
    HandUseMonitor::StartMonitoring();
}

void WildWeaveTornadoDetectionVR::OnDisable() {
    if (!_listening) return;
    _listening = false;
    if (!_listenedUser.IsNull()) Ext::UnsubscribeFrom<&WildWeaveTornadoDetectionVR::OnMagicThrown>(_listenedUser, this);
    _listenedUser = Entity::Null;
    EntityEvents::UnsubscribeFrom<&WildWeaveTornadoDetectionVR::ForceActivate>(this);
    // Both properties came from the graph instance, so they are let go before it is destroyed.
    _circlePosition.reset();
    _circleAxis.reset();
    if (_graphInstance.IsValid()) _graphInstance.Destroy();
    HandUseMonitor::StopMonitoring();
}

void WildWeaveTornadoDetectionVR::ListenToUser() {
    if (!_listening || !_listenedUser.IsNull()) return;
    const Verrin::Entities::UserEntities* entities = _userEntities.Get();
    if (entities == nullptr || entities->User.IsNull()) return;
    _listenedUser = entities->User;
    Ext::SubscribeTo<&WildWeaveTornadoDetectionVR::OnMagicThrown>(_listenedUser, this, MagicThrowListenerOrder::TornadoDetectionVR);
}

void WildWeaveTornadoDetectionVR::Update() {
    // Runs before the pause test, so the throw listener can be attached during a pause as well.
    ListenToUser();
    if (Verrin::Common::VerrinTime::IsPaused()) {
        // Empties the charge but leaves the component alone; returning here also keeps GetOrAdd
        // below from bringing back the one the hand's behavior removes on a pause.
        _charge = 0.0f;
        return;
    }
    if (_handEntity.IsNull() || _userHistory == nullptr) return;
    // Shortly after the hand was in use the charge is frozen: it neither grows nor drains, and the
    // component keeps its last values.
    if (EntityComponentRemoveMonitorExtensions::GetTimeSinceEntityHad<HandIsBeingUsedComponent>(_handEntity) < _handLastUsedCooldown)
        return;
    const Verrin::Gestures::UserFrame& frame = _userHistory->GetFrame(0.0f);
    const WildWeaveBehavior* wildWeave = _wildWeave.Get();
    // The order matters: the service and the graph are checked before the particle count is read
    // and the graph is passed on.
    const bool detected = wildWeave != nullptr && _graphInstance.IsValid() &&
                          ChargedSpell::IsGestureDetected(wildWeave->GetParticleCount(_hand), _minParticleCount, &_graphInstance, frame);
    const float dt = Verrin::Common::VerrinTime::deltaTime().Value;
    // The clamp stops surplus from building up: after a long gesture the charge falls from 1, and
    // after a long rest it rises from 0.
    _charge = Engine::Mathf::Clamp01(_charge + ChargedSpell::ChargeDelta(detected, dt, _chargeDuration, _dischargeDuration));
    // The voice command's effect lasts until the charge is fully drained; at 0.4 the flag is still
    // set. Comparing with exactly 0 works because the clamp returns that value at the lower end.
    if (_forceActivated && _charge == 0.0f) _forceActivated = false;

    TornadoChargePositionComponent& component = _handEntity.GetOrAdd<TornadoChargePositionComponent>();
    component.TornadoCharge = _charge;
    const Verrin::Scene::User::IUserHand* hand =
        _userInfo == nullptr ? nullptr : (_hand == Verrin::Common::Hand::Left ? _userInfo->LeftHand() : _userInfo->RightHand());
    component.TornadoInput.Speed = hand != nullptr ? hand->Velocity().magnitude() : 0.0f;
    if (detected && _circlePosition != nullptr && _circleAxis != nullptr) {
        const Engine::Vector3 origin = _circlePosition->GetValue(frame).AsVector3();
        const Engine::Vector3 axis = _circleAxis->GetValue(frame).AsVector3();
        component.TornadoInput.Position = origin;
        component.TornadoInput.Axis = axis;
        // The circle's axis carries the radius in its length: an axis of (0, 0.3, 0) means up with
        // a radius of 0.3. Normalising it earlier would make every whirl radius 1.
        component.TornadoInput.Radius = axis.magnitude();
    } else if (!detected && _forceActivated && hand != nullptr) {
        // A voice-started whirl has no circle to follow, so it sits on the hand; a detected
        // gesture takes precedence. When neither applies, the placement is left alone and a
        // draining whirl stays where the circle last was.
        component.TornadoInput.Position = hand->Transform().position();
        component.TornadoInput.Axis = Engine::Vector3::up();
        component.TornadoInput.Radius = ForcedWhirlRadius;
    }
}

void WildWeaveTornadoDetectionVR::OnMagicThrown(MagicThrownEvent& thrown) {
    // Returning without consuming leaves the throw to later listeners, here and during the
    // cooldown.
    if (_charge < _minCharge) return;
    const double now = Engine::Time::timeAsDouble();
    if (now < _nextValidThrowTimestamp) return;
    _charge = 0.0f;
    _forceActivated = false;
    // With a cooldown of 0.5, a throw at 10.0 blocks others until 10.5, and one at exactly 10.5
    // passes.
    _nextValidThrowTimestamp = now + _throwCooldown;
    // The charge is emptied before this call, so when Update adds the removed component again, it
    // starts from zero instead of the thrown charge.
    if (!_handEntity.IsNull()) _handEntity.Event(TornadoThrownEvent{thrown.Velocity}).Invoke();
    EntityEvents::Consume(thrown);
}

// Fills the charge at once without touching the component, which the next Update that gets that
// far writes. A throw must still wait for the cooldown.
void WildWeaveTornadoDetectionVR::ForceActivate(WWPowerVoiceEvent& voiceEvent) {
    if (voiceEvent.WildWeavePower != WildWeavePower::Tornado) return;
    _charge = 1.0f;
    _forceActivated = true;
}

} // namespace WildWeave
