#pragma once
// Turns the speed of the user's head into a sound the creatures hear: a sense, so on each run of
// CustomPhysicsUpdate::NonFixedUpdate while enabled it samples the head's speed over scaled game time
// (clamped to 0..MaxUserSpeed), and once AverageUserSpeedSampleCount samples are held it raises
// EntityEmittedSoundEvent on the user entity (from itself) with loudness = average × _finalMultiplier
// and range = _range. A run with no game time since the last sample (a paused game) adds no sample
// and raises nothing; it only moves the reference position, so that a move during the pause is not
// heard as speed afterwards.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "packages/ai/senses/BaseSense.h"
#include "packages/common/collections/MovingAverageFloat.h"
#include "game/user/UserEntity.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class UserLoudnessEmitter : public Verrin::AI::BaseSense, public Engine::IInjectableComponent {
public:
    static constexpr int AverageUserSpeedSampleCount = 8;
    static constexpr float MaxUserSpeed = 7.0f;

    UserLoudnessEmitter();
    UserLoudnessEmitter(const UserLoudnessEmitter& other);

    void InjectMembers(Engine::DI::Injector& in) override;

    float _finalMultiplier = 1.0f;
    float _range = 10.0f;
    Verrin::WildWeave::Entities::UserEntity _userEntity;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;

    int SampleCount() const noexcept { return _averageUserSpeed.QueueCount(); }

    void UpdateSense() override;

private:
    Engine::Vector3 _prevPos = Engine::Vector3::zero();
    float _lastUpdate = 0.0f;
    bool _hasInitialized = false;
    Verrin::Common::MovingAverageFloat _averageUserSpeed{AverageUserSpeedSampleCount};
};

} // namespace WildWeave
