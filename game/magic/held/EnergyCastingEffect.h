#pragma once
// The magic's presence at the hands: follows the rig root and keeps its two hand effect objects (its
// children) on the rig's hands, in the root's frame. The effects ease onto the hands as the game
// starts (fully there after 1 / lerpSpeedOfEffect seconds of unscaled time) and then sit exactly on
// them. A rig without one hand leaves that effect where it is; nothing happens until the rig is
// loaded. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class EnergyCastingEffect : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // Before the hand energy effects measure where their objects went.
    static constexpr int ExecutionOrder = -50;

    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }

    // Editor data.
    void SetHandEffects(Engine::SceneObject* left, Engine::SceneObject* right) {
        _leftHandEffect = left;
        _rightHandEffect = right;
    }
    void SetLerpSpeedOfEffect(float speed) noexcept { _lerpSpeedOfEffect = speed; }

protected:
    void Update() override;

private:
    friend void RegisterHeldMagicFieldTables(); // the stored fields' table
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Engine::Handle<Engine::SceneObject> _leftHandEffect;
    Engine::Handle<Engine::SceneObject> _rightHandEffect;
    float _lerpSpeedOfEffect = 5.0f;
};

} // namespace WildWeave
