#pragma once
// The tornado's charge on the flat screen, where the flat-screen magic charges it: charging starts
// when ChargingSpellComponent with the Tornado spell is added to the user's entity (from that
// component's charge) and grows by pause-aware time over the charge-up duration; the hand entity's
// TornadoChargePositionComponent carries it, the whirl at the hand's palm, axis up, radius 0.1.
//
// DesktopMagicThrownEvent (user's entity, After band, MagicThrowListenerOrder::TornadoDetectionDesktop)
// for the Tornado spell ends the charging and empties the charge; a charge of at least the minimum with
// a successful throw raises TornadoThrownEvent with the throw's velocity on the hand entity and consumes
// the event, anything else writes charge 0 and leaves the event to later listeners. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/ChargingSpellComponent.h"
#include "game/magic/DesktopMagicThrownEvent.h"
#include "game/magic/tornado/LateService.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/input/actions/InputSource.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveTornadoDetectionDesktop : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    WildWeaveTornadoDetectionDesktop();
    ~WildWeaveTornadoDetectionDesktop() override;
    // The copy a template instantiation makes: the editor data and the hand it was made for.
    static void CopyFields(const WildWeaveTornadoDetectionDesktop& from, WildWeaveTornadoDetectionDesktop& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data: seconds from 0 to full charge (at least a frame's worth), the charge a throw needs.
    void SetChargeUpDuration(float seconds) noexcept { _chargeUpDuration = seconds; }
    void SetMinCharge(float charge) noexcept { _minCharge = charge; }
    // Normally injected by the hand's container and the scene's.
    void SetHand(Verrin::Input::InputSource inputSource, Verrin::Entities::Entity handEntity) noexcept {
        _inputSource = inputSource;
        _handEntity = handEntity;
    }

    float Charge() const noexcept { return _charge; }
    bool IsCharging() const noexcept { return _isCharging; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterTornadoFieldTables(); // the stored fields' table
    using ChargingAddedEvent = Verrin::Entities::Events::EntityComponentAddedEvent<ChargingSpellComponent>;
    void OnChargingSpellAdded(ChargingAddedEvent& added);
    void OnDesktopMagicThrown(DesktopMagicThrownEvent& thrown);
    // Starts the listeners once the user's entities can be reached (the hand is made while they are).
    void ListenToUser();

    float _chargeUpDuration = 1.0f;
    float _minCharge = 0.25f;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    LateService<Verrin::Entities::UserEntities> _userEntities;
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::RightHand;
    Verrin::Entities::Entity _handEntity;
    // The user entity the listeners are on.
    Verrin::Entities::Entity _listenedUser;
    float _charge = 0.0f;
    bool _isCharging = false;
    bool _enabled = false;
};

} // namespace WildWeave
