#pragma once
// A kick in both hands and the head when something explodes within reach of the head: the hands get
// (1 − distance / reach) × force, the head its action at `_headHapticsFrequency` (11 by default, so the
// head action is mostly clamped to full strength). Listens to every ExplosionEvent while enabled.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/events/ExplosionEvent.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class ExplosiveHaptics : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    ExplosiveHaptics() = default;
    ExplosiveHaptics(const ExplosiveHaptics& other);
    ~ExplosiveHaptics() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    void OnExplosion(ExplosionEvent& explosionEvent);

    Engine::Handle<Verrin::Input::HapticActionSO> _hapticActionExplosionHands;
    Engine::Handle<Verrin::Input::HapticActionSO> _hapticActionExplosionHead;
    float _hapticsExplosionDistanceMultiplier = 1.0f;
    float _hapticsExplosionForceMultiplier = 1.0f;
    float _headHapticsFrequency = 11.0f;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace WildWeave
