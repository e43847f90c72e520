#pragma once
// One hand's tornado charge on the headset, made for its hand (the hand's container injects the hand,
// its entity and its input source). The circle gesture (an instance of the tornado graph with "Hand"
// set, whose "Circle Origin" and "Circle Axis" say where the circle is) is evaluated only while the
// held magic counts at least the minimum of particles near this hand; the charge grows by pause-aware
// time over the charge duration while it holds and drains over the discharge duration otherwise.
// For the hand-used cooldown after the hand stopped being busy (HandIsBeingUsedComponent) the charge
// is frozen and nothing is written. While paused the charge is 0.
//
// The user's entities and the held magic are reached from the first frame on (the hand is made while
// the user's entities are), so the throw listener starts then. Each frame the hand entity's TornadoChargePositionComponent (added when missing) carries the charge,
// the hand's speed and, while detected, the circle (centre, axis, radius = the axis' length); a spoken
// tornado with no gesture puts the whirl at the hand, axis up, radius 0.1, until its charge has
// drained to 0; otherwise the placement keeps its last values.
//
// A throw (MagicThrownEvent on the user's entity, After band, MagicThrowListenerOrder::TornadoDetectionVR,
// either hand or both) is taken with at least the minimum charge and once the throw cooldown of this
// hand has run out (engine time): the charge empties, TornadoThrownEvent with the throw's velocity is
// raised on this hand's entity and the throw is consumed, so the first-subscribed charged hand takes
// it and the other keeps its charge. A spoken Tornado (WWPowerVoiceEvent) fills the charge at once.
// Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/MagicThrownEvent.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/tornado/LateService.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/IVariable.h"
#include "packages/input/actions/InputSource.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveTornadoDetectionVR : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float ForcedWhirlRadius = 0.1f;

    WildWeaveTornadoDetectionVR();
    ~WildWeaveTornadoDetectionVR() override;
    // The copy a template instantiation makes: the editor data and the hand it was made for.
    static void CopyFields(const WildWeaveTornadoDetectionVR& from, WildWeaveTornadoDetectionVR& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data ---------------------------------------------------------------------------------
    // The circle gesture: a "Hand" parameter, and "Circle Origin" and "Circle Axis" set by the graph.
    void SetBehaviorGraph(Verrin::Gestures::BehaviorGraph* graph) noexcept { _behaviorGraph = graph; }
    void SetMinParticleCount(int32_t count) noexcept { _minParticleCount = count; }
    void SetDurations(float charge, float discharge) noexcept {
        _chargeDuration = charge;
        _dischargeDuration = discharge;
    }
    void SetMinCharge(float charge) noexcept { _minCharge = charge; }
    void SetThrowCooldown(float seconds) noexcept { _throwCooldown = seconds; }
    void SetHandLastUsedCooldown(float seconds) noexcept { _handLastUsedCooldown = seconds; }
    // Normally injected by the hand's container.
    void SetHand(Verrin::Common::Hand hand, Verrin::Input::InputSource inputSource, Verrin::Entities::Entity handEntity) noexcept {
        _hand = hand;
        _inputSource = inputSource;
        _handEntity = handEntity;
    }

    // Charged by voice.
    void ForceActivate(WWPowerVoiceEvent& voiceEvent);

    float Charge() const noexcept { return _charge; }
    bool IsForceActivated() const noexcept { return _forceActivated; }
    Verrin::Common::Hand Hand() const noexcept { return _hand; }
    // The gesture's instance; invalid while disabled.
    Verrin::Gestures::BehaviorGraphInstance& GraphInstance() noexcept { return _graphInstance; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterTornadoFieldTables(); // the stored fields' table
    void OnMagicThrown(MagicThrownEvent& thrown);
    // Starts the throw listener once the user's entities can be reached.
    void ListenToUser();

    Engine::Handle<Verrin::Gestures::BehaviorGraph> _behaviorGraph;
    int32_t _minParticleCount = 10;
    float _chargeDuration = 2.0f;
    float _dischargeDuration = 2.0f;
    float _minCharge = 0.25f;
    float _throwCooldown = 0.5f;
    float _handLastUsedCooldown = 0.75f;
    Verrin::Common::Hand _hand = Verrin::Common::Hand::Right;
    Verrin::Entities::Entity _handEntity;
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::RightHand;
    LateService<WildWeaveBehavior> _wildWeave;
    std::shared_ptr<Verrin::Gestures::IUserHistory> _userHistory;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    LateService<Verrin::Entities::UserEntities> _userEntities;

    Verrin::Gestures::BehaviorGraphInstance _graphInstance;
    Verrin::Gestures::VariablePtr<Verrin::Common::Position> _circlePosition;
    Verrin::Gestures::VariablePtr<Verrin::Common::Direction> _circleAxis;
    float _charge = 0.0f;
    double _nextValidThrowTimestamp = 0.0;
    bool _forceActivated = false;
    Verrin::Entities::Entity _listenedUser;
    bool _listening = false;
};

} // namespace WildWeave
