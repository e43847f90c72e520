#pragma once
// One hand's tornado: shows the whirl over the hand while the hand's charge (the detection's
// TornadoChargePositionComponent on the hand entity) is above the whirl's threshold, and launches the
// tornado when the detection raises TornadoThrownEvent on the hand entity. Made for its hand: the
// hand's container injects its input source and hand entity, the scene's the held magic, the rig, the
// user's entities and (optionally) the pause manager.
//
// Each frame: nothing while the hand entity has no charge component; else the charge is read, and in
// headset play the whirl is shown while it is strictly above the threshold (spawned at this component
// under the rig, at the user's scale, from the hand entity; the charge haptic plays on the hand;
// MagicSpellStartedEvent on the user's entity) and fed the component's placement through its Input's
// changed event. Stopping fades the whirl out: its emission goes to 0 and it is destroyed 1 real second
// later. On the flat screen the whirl is never shown.
//
// A throw: WildWeaveCastEvent Tornado on the user's entity, the tornado spawned at the throw's origin
// looking along it, at the user's scale in headset play (1 on the flat screen), carrying the throw's
// direction as its spawn velocity, from the user's entity, destroyed after 9 real seconds; the charge
// haptic stops and the throw haptic plays; the held particles go, the whirl goes at once and the charge
// component is removed. ClearMagicEvent and a pause reset the hand the same way without a throw;
// nothing comes back on resume. Main thread only.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/magic/ClearMagicEvent.h"
#include "game/magic/TornadoThrownEvent.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/tornado/LateService.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveHandTornadoBehavior : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float TornadoLifetime = 9.0f;
    static constexpr float WhirlFadeOut = 1.0f;

    WildWeaveHandTornadoBehavior();
    ~WildWeaveHandTornadoBehavior() override;
    // The copy a template instantiation makes: the editor data and the hand it was made for.
    static void CopyFields(const WildWeaveHandTornadoBehavior& from, WildWeaveHandTornadoBehavior& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetPrefabs(Verrin::Common::Prefab tornado, Verrin::Common::Prefab whirl) {
        _TornadoPrefab = std::move(tornado);
        _tornadoHandPrefab = std::move(whirl);
    }
    void SetMinChargeForHandEffect(float charge) noexcept { _minChargeForHandEffect = charge; }
    void SetHaptics(Engine::Ref<Verrin::Input::IHapticAction> charge, Engine::Ref<Verrin::Input::IHapticAction> thrown) {
        _chargeHaptic = std::move(charge);
        _throwHaptic = std::move(thrown);
    }
    // Normally injected by the hand's container.
    void SetHand(Verrin::Input::InputSource inputSource, Verrin::Entities::Entity handEntity) noexcept {
        _inputSource = inputSource;
        _handEntity = handEntity;
    }

    void ThrowTornado(const Verrin::Common::RayData& velocity);
    void ResetTornado();
    // Headset only: the whirl stops emitting and is destroyed after `delay` real seconds; a whirl that is
    // already gone stops nothing.
    void RemoveHandEffect(float delay);
    void SetIsPlaying(bool isPlaying);

    bool IsPlaying() const noexcept { return _isPlaying; }
    float Charge() const noexcept { return _charge; }
    // The whirl while shown (and while it fades), else the null entity.
    Verrin::Entities::Entity HandEffect() const noexcept { return _tornadoHandEffect; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterTornadoFieldTables(); // the stored fields' table
    void OnTornadoThrown(TornadoThrownEvent& thrown);
    void OnClearMagic(ClearMagicEvent& clear);
    void OnPauseStateChanged(bool isPaused);
    bool IsVR() const { return _userInfo != nullptr && _userInfo->IsVR(); }
    float UserScale() const { return IsVR() ? _userInfo->Scale() : 1.0f; }
    Verrin::Entities::Entity User();

    Verrin::Common::Prefab _TornadoPrefab;
    Verrin::Common::Prefab _tornadoHandPrefab;
    float _minChargeForHandEffect = 0.25f;
    Engine::Ref<Verrin::Input::IHapticAction> _chargeHaptic;
    Engine::Ref<Verrin::Input::IHapticAction> _throwHaptic;
    LateService<WildWeaveBehavior> _wildWeave;
    LateService<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::None;
    Verrin::Entities::Entity _handEntity;
    std::shared_ptr<Verrin::WildWeave::PauseManager> _pauseManager;
    std::shared_ptr<Verrin::WildWeave::PauseManager> _subscribedPauseManager;
    // Whose TornadoThrownEvent this listens to.
    Verrin::Entities::Entity _listenedHand;

    Verrin::Entities::Entity _tornadoHandEffect;
    float _charge = 0.0f;
    bool _isPlaying = false;
    bool _listening = false;
};

} // namespace WildWeave
