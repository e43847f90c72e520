#pragma once
// The scream power's arming on the player rig. The first frame in headset play in which the held magic
// says the user has eaten particles arms the power (with the head present); it ends once it has been
// armed longer than _maxActiveDuration seconds, or at once when the magic is cleared (ClearMagicEvent
// on any entity). Ending resets the held magic's eaten flag, so the next eating arms the power afresh.
// Times are pause-aware unscaled seconds (VerrinTime::unscaledTime). The voice reading, the waves and
// the mouth particles of the scream come with the power itself. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/ClearMagicEvent.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class ScreamTriggerActivator : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~ScreamTriggerActivator() override;

    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }

    // Editor data.
    void SetWildWeaveBehavior(WildWeaveBehavior* wildWeave) { _wildWeave = wildWeave; }
    void SetMaxActiveDuration(float seconds) noexcept { _maxActiveDuration = seconds; }
    // Normally injected.
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    // Whether eaten particles armed the power.
    bool IsArmed() const noexcept { return _timeOfLastEatenParticles != 0.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnClearMagic(ClearMagicEvent& clearEvent);
    void EndPower();

    Engine::Handle<WildWeaveBehavior> _wildWeave;
    float _maxActiveDuration = 0.0f;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    // When the power was armed; 0: not armed.
    float _timeOfLastEatenParticles = 0.0f;
    bool _listening = false;
};

} // namespace WildWeave
