#pragma once
// The shield spell, on the user rig: it puts a shield on a hand by gesture or by voice.
//
// Each frame in which a hand free of any in-use mark holds its grab input, it evaluates the shield
// gesture (one graph for the user, not per hand) over the body history; when that holds it takes the hand nearer to the shield point (a point DistanceInFrontOfHands
// ahead of the hands' midpoint, away from the head; the right hand when both are as near) and, unless
// that hand carries HandIsBeingUsedComponent at all (enabled or not), spawns a shield on it while its
// grab input is held. A spoken Shield (WWPowerVoiceEvent that no earlier listener carried out) takes
// the hand nearer to the head, or the other one when that one is in use or not grabbing.
//
// Spawning raises the Shield cast event on the user entity, marks the hand in use under this
// component's key (the shield releases it when it goes), raises a kick back for the hand, spawns the
// shield template as the user's entity under this component, hands it the hand and the rig, and
// clears the held magic's particles. The grab input, the rig, the body history and the user's entities
// are required; the held magic is optional. Main thread only.
// Without a shield template it logs an error and neither casts nor marks the hand.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/shield/WildWeaveShieldSettings.h"
#include "game/magic/shield/WildWeaveSpectralShield.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/InputSource.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveShield : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // Below this length the hands' midpoint has no direction from the head.
    static constexpr float MinimumDirectionLength = 0.00001f;

    WildWeaveShield() = default;
    ~WildWeaveShield() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetSettings(WildWeaveShieldSettings* settings) { _settings = settings; }
    void SetGesture(Verrin::Gestures::BehaviorGraph* gesture) { _gesture = gesture; }

    // The point the shield's hand is chosen by, world space.
    Engine::Vector3 GetShieldPosition() const;
    // The entity of the hand nearer to the point (the right hand when both are as near); sets the
    // current hand.
    Verrin::Entities::Entity HandFurther(Engine::Vector3 position);
    void SpawnShield();

    // The last shield spawned (null entity before the first), and its spectral shield.
    Verrin::Entities::Entity ShieldEntity() const noexcept { return _shield; }
    WildWeaveSpectralShield* SpectralShield() const noexcept { return _spectralShield.Get(); }
    Verrin::Input::InputSource CurrentHand() const noexcept { return _currentHand; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterShieldFieldTables(); // the stored fields' table
    void ActivateShieldVoice(WWPowerVoiceEvent& voiceEvent);
    Verrin::Entities::Entity HandEntityOf(Verrin::Input::InputSource hand) const;
    bool IsGrabbing(Verrin::Input::InputSource hand) const;
    // A free hand holds its grab input: only then can the gesture raise a shield.
    bool IsArmed() const;

    Engine::Handle<WildWeaveShieldSettings> _settings;
    Engine::Handle<Verrin::Gestures::BehaviorGraph> _gesture;
    Verrin::Entities::Entity _shield;
    Verrin::Input::InputSource _currentHand = Verrin::Input::InputSource::None;
    Verrin::Entities::Entity _handEntity;
    Engine::Handle<WildWeaveSpectralShield> _spectralShield;
    Engine::Ref<WildWeaveBehavior> _wildWeave;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Gestures::IUserHistory> _userHistory;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _grabAction;
    bool _listening = false;
};

} // namespace WildWeave
