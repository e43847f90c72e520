#pragma once
// Lets a closed fist hit things. On a collision of the hand's colliders, when the hand makes a fist and
// moves fast enough, the entity hit (never one of the user's own) takes damage and a push scaled by the
// punch's speed, the hand kicks back, and a sound and an effect play at the point of impact. One punch
// per cooldown of game time; the cooldown starts open, so the first punch counts. Without hand
// colliders the component switches itself off.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collision.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/IInputAction_Vector1.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/modifiable/Modifiable.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::User {

class HandPunchDamage : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& injector) override;

    // Editor data.
    void SetPunchAudio(Audio::AudioAsset* audio) { _punchAudio = audio; }
    void SetPunchEffect(Common::Prefab effect) { _punchEffect = effect; }
    void SetVelocityRange(Common::Range range) noexcept { _velocityRange = range; }
    void SetDamageRange(Common::CurvedRange range) { _damageRange = std::move(range); }
    void SetForceMultiplier(Common::CurvedRange range) { _forceMultiplier = std::move(range); }
    void SetCooldown(float seconds) noexcept { _cooldown = seconds; }
    void SetMinHandClosedAmount(float amount) noexcept { _minHandClosedAmount = amount; }
    ModifiableVars::Modifiable<float>& StrengthMultiplier() noexcept { return _strengthMultiplier; }

    // Whether the hand is closed to a fist now (never while it holds something).
    bool IsMakingFist() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHandCollision(Interaction::Hand::HandColliders& colliders, const Engine::Collision& collision);

    Engine::Handle<Audio::AudioAsset> _punchAudio;
    Common::Prefab _punchEffect;
    Common::Range _velocityRange{1.0f, 5.0f};
    Common::CurvedRange _damageRange{0.1f, 1.0f};
    Common::CurvedRange _forceMultiplier{0.5f, 2.0f};
    float _cooldown = 1.0f;
    float _minHandClosedAmount = 0.85f;
    ModifiableVars::Modifiable<float> _strengthMultiplier{1.0f};
    ::Verrin::Entities::Entity _handEntity;
    // Engine-owned: a handle, so a destroyed component reads as absent.
    Engine::Handle<Interaction::Hand::HandColliders> _handColliders;
    Input::InputSource _inputSource = Input::InputSource::None;
    std::shared_ptr<Input::IInputAction_Pose> _poseAction;
    std::shared_ptr<Input::IInputAction_Vector1> _handCloseAction;
    std::shared_ptr<Input::IFingerCurlsInput> _fingerCurls;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    // The first punch counts whenever it comes.
    double _timeLastPunched = -std::numeric_limits<double>::infinity();
    Engine::Subscription _collisionSubscription;
};

} // namespace Verrin::WildWeave::User
