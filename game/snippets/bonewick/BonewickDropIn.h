#pragma once
// The visiting skull: arrives with its teleport effect when it begins, plays the talking animation whose
// parameter follows the lip-sync driver, speaks the lines it is given on its own audio source and leaves
// (effect, hidden head and particles, entity destroyed) on DespawnBonewick. It does not use the tower
// skull's speech gate.
//
// Each frame (game time) the eyes alternate 3 s on the player with glances of 0.3 to 1.5 s at a random
// local rotation (begins on the player); then the head, in the first mode that applies: a forced look
// (goal follows the point at half the look speed, eyes on the point), looking around (random points at
// head height, no pitch clamp), or following the player's head. Forced looks and follows clamp the head's
// pitch to 0.7 x _gazeClampingRangeX and zero its roll. Forced looks and looking around end after their
// duration in unscaled time; a new one replaces the running one and its end.
//
// The lip-sync driver on this object or below feeds LipSyncCallback from its first jaw. Without a player
// the head holds still while following. Main thread only.
#include <memory>

#include "engine/animation/AnimationState.h"
#include "engine/animation/AnimationTransitions.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/math/Range.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class BonewickDropIn final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float EyeContactSeconds = 3.0f;
    static constexpr float ClampScale = 0.7f;

    BonewickDropIn();
    BonewickDropIn(const BonewickDropIn& other);
    static void CopyFields(const BonewickDropIn& from, BonewickDropIn& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;
    void InjectMembers(Engine::DI::Injector& in) override;

    float LookSpeed() const noexcept { return _lookSpeed; }
    void SetLookSpeed(float value) noexcept { _lookSpeed = value; }
    void ForceLookAt(Engine::Vector3 position, float duration);
    // Looks at points around the skull at its head's height (ahead of it, within a few metres), a new
    // one every 1.3 to 2.5 s, until `duration` unscaled seconds have passed.
    void LookAround(float duration);
    void SpeakVoiceLine(Engine::AudioClip* clip);
    void StopVoiceLine();
    void DespawnBonewick();
    void LipSyncCallback(float strength);

    bool forceLooking() const noexcept { return _forceLooking; }
    bool lookingAround() const noexcept { return _lookingAround; }
    float currentLipSyncStrength() const noexcept { return _currentLipSyncStrength; }
    Verrin::Entities::Entity Entity() const noexcept { return _entity; }
    Engine::AudioSource* AudioSource() const noexcept { return _bonewickAudioSource.Get(); }

    // Stored.
    float _lookSpeed = 1.0f;
    Engine::Handle<Engine::Transform> _bonewick;
    Engine::Handle<Engine::Transform> _gazeContainer;
    Engine::Handle<Engine::Transform> _holdingParticles;
    Engine::Handle<Engine::AudioSource> _bonewickAudioSource;
    Verrin::Common::Prefab _teleportEffect;
    Engine::LinearMixerTransition _Mixer;
    float lipSyncMultiplier = 0.05f;
    float lipSyncLerp = 2.5f;
    Verrin::Common::Range _gazeClampingRangeX;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void StepEyes(float dt);
    void StepHead(float dt);
    void ClampBonewickRotation(float scale);
    void SpawnTeleportEffect();
    bool UserHeadPosition(Engine::Vector3& position) const;

    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Verrin::Entities::Entity _entity;
    Engine::Vector3 _lookGoal;
    Engine::Vector3 _forceLookPosition;
    Engine::Vector3 _randomLookGoal;
    float _randomTimer = 0.0f;
    float _randomGoal = 0.0f;
    bool _forceLooking = false;
    bool _lookingAround = false;
    bool _lookingAtUser = true;
    // The running eye period is the one on the player.
    bool _eyesOnUser = false;
    float _currentLipSyncStrength = 0.0f;
    std::shared_ptr<Engine::LinearMixerState> _mixerState;
    Verrin::Common::DelayedInvoke _delayedCancelForceLook;
    Verrin::Common::DelayedInvoke _delayedCancelLookAround;
    Engine::Subscription _jawOpening;
};

} // namespace WildWeave
