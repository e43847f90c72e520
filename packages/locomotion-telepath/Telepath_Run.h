#pragma once
// Running in place speeds the arc-and-dash mode up: while both hands swing fast (the arm swing of
// running) the mode's run multiplier rises toward their average speed, and falls back when they stop.
// The hands are sampled relative to the rig root, so the rig turning or moving is no arm swing; while
// the mode is idle the last positions follow the hands, so a movement's first sample spans one frame.
// Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/locomotion-telepath/Telepath.h"
#include "packages/locomotion/RunSpeed.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Locomotion {

class Telepath_Run : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    using SpeedMultiplier = RunSpeed::SpeedMultiplier;

    float minThreshold = 1.5f;
    float maxThreshold = 10.0f;
    float timeToAvgSamples = 0.75f;
    float avgMultiplier = 1.3f;
    float lerpSpeed = 1.0f;
    float slowDownLerpSpeed = 1.0f;

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetUserInfo(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    float PreviousRunSpeed() const noexcept { return _previousRunSpeed; }

protected:
    void Start() override;
    void Update() override;

private:
    static float Sample(const RunSpeed::Settings& settings, Common::IHasTransform* hand, Engine::Vector3& lastPosition,
                        std::vector<SpeedMultiplier>& samples, float now, float deltaTime);

    Engine::Vector3 _lastLeftPos;
    Engine::Vector3 _lastRightPos;
    std::vector<SpeedMultiplier> _lastSpeedsLeft;
    std::vector<SpeedMultiplier> _lastSpeedsRight;
    float _previousRunSpeed = 0.0f;
    Engine::Handle<Telepath> _telepathInstance;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
};

} // namespace Verrin::Locomotion
