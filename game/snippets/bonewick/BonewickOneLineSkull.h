#pragma once
// The one-line skulls: BonewickLobby says its introduction when it begins, BonewickWW the clip already on
// its source; both then disappear. Until the line has ended, each frame the head bobs (0.05 x
// sin(0.5 t) up, t the game time since launch) and turns towards its target, and the eyes alternate
// glances of 0.3 to 1.5 s at a random local rotation with 3 s looking straight ahead (beginning with a
// glance). When the source has stopped, the particles and head hide, the teleport-out effect shows, and
// 5 s later (game time) DisableAll deactivates the holder (BonewickLobby) or the object (BonewickWW).
//
// BonewickLobby looks at the engine's main camera and, with none, neither turns nor ends; a first-time
// player hears _audioClipIntro (and the record's isFirstTimeUser is cleared), a returning one a
// uniformly random _audioClipReturningIntro. BonewickWW looks at the player's head (without a player the
// head holds still), counts pause-aware time, and a line paused does not count as ended. Main thread only.
#include <memory>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/animation/AnimationTransitions.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Save {
class StartupSaveData;
}

namespace WildWeave {

class BonewickOneLineSkull : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float DisableDelay = 5.0f;

    void LipSyncCallback(float strength);
    virtual void DisableAll() = 0;

    bool hasSpoken() const noexcept { return _hasSpoken; }
    float currentLipSyncStrength() const noexcept { return currentLipSyncStrength_; }

    // Stored.
    float _lookSpeed = 1.0f;
    Engine::Handle<Engine::Transform> _bonewick;
    Engine::Handle<Engine::Transform> _gazeContainer;
    Engine::Handle<Engine::Transform> _holdingParticles;
    Engine::Handle<Engine::AudioSource> _bonewickAudioSource;
    Engine::LinearMixerTransition _Mixer;
    float lipSyncMultiplier = 0.05f;
    float lipSyncLerp = 2.5f;
    Engine::Handle<Engine::Transform> _teleportOutEffect;

protected:
    BonewickOneLineSkull() = default;
    BonewickOneLineSkull(const BonewickOneLineSkull& other);
    static void CopyShared(const BonewickOneLineSkull& from, BonewickOneLineSkull& to);
    void RemapShared(const Engine::ComponentRemap& remap);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Plays the clip (null: the source's own) and the talking animation.
    void Speak(Engine::AudioClip* clip);
    virtual bool LookTarget(Engine::Vector3& target) const = 0;
    virtual float FrameTime() const = 0;
    virtual bool LineEnded() const;
    virtual bool EndsWithoutTarget() const { return true; }

private:
    void StepEyes(float dt);

    float currentLipSyncStrength_ = 0.0f;
    Engine::Vector3 _lookGoal;
    float _randomTimer = 0.0f;
    float _randomGoal = 0.0f;
    bool _lookingAtUser = false;
    bool _hasSpoken = false;
    std::shared_ptr<Engine::LinearMixerState> _mixerState;
    Verrin::Common::DelayedInvoke _disable;
    Engine::Subscription _jawOpening;
};

class BonewickLobby final : public BonewickOneLineSkull {
public:
    BonewickLobby();
    BonewickLobby(const BonewickLobby& other);
    static void CopyFields(const BonewickLobby& from, BonewickLobby& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;
    void InjectMembers(Engine::DI::Injector& in) override;
    void DisableAll() override;

    Engine::Handle<Engine::Transform> _bonewickholder;
    Engine::Handle<Engine::AudioClip> _audioClipIntro;
    std::vector<Engine::Handle<Engine::AudioClip>> _audioClipReturningIntro;

protected:
    void Start() override;
    bool LookTarget(Engine::Vector3& target) const override;
    float FrameTime() const override;
    bool EndsWithoutTarget() const override { return false; }

private:
    std::shared_ptr<Verrin::WildWeave::Save::StartupSaveData> _startupSaveData;
};

class BonewickWW final : public BonewickOneLineSkull {
public:
    BonewickWW();
    BonewickWW(const BonewickWW& other);
    static void CopyFields(const BonewickWW& from, BonewickWW& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;
    void InjectMembers(Engine::DI::Injector& in) override;
    void DisableAll() override;

protected:
    void Start() override;
    bool LookTarget(Engine::Vector3& target) const override;
    float FrameTime() const override;
    bool LineEnded() const override;

private:
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
};

} // namespace WildWeave
