#pragma once
// Moves what one hand holds by telekinesis, on the hand's template. When an object's grabbed mark names
// this hand (and the hand has a motion sample) it records the object's rotation and the hand's; each
// physics step it then turns the object toward the hand's rotation since then and pushes it with the
// hand's velocity (EntityPushedEvent, acceleration, delivered at once), both scaled by the object's
// ForceMultiplier, the user's speed modifier and the movement curve at the hand's speed. The linear
// push uses the velocity capped at MaxPushVelocity but the gain of the uncapped speed.
//
// An object flying faster than MinVelocityToFling after its push is flung: one fling sound per step,
// aimed by AimAssist at the nearest live target on the target layer in its path unless an obstacle
// layer lies between, then released (grabbed and hover marks removed). Objects being force-grabbed are
// left to the force grab; records whose body is gone are dropped.
//
// The rotation error is taken the short way round (within ±180°), so a small error never spins the
// object the long way. The hum on the object's audio source fades up while something is held and down
// when a record goes. Main thread only.
#include <array>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "game/magic/telekinesis/TelekinesisSoundObject.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/input/actions/InputSource.h"
#include "packages/modifiable/Modifiable.h"
#include "packages/scene/user/IUserInfo.h"

namespace Engine {
class Collider;
}

namespace WildWeave {

class TelekinesisForceApplier : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t ColliderBufferSize = 32;
    static constexpr int32_t TargetLayerMask = 1 << 17;
    static constexpr int32_t ObstacleLayerMask = 1 << 18;
    static constexpr float AimDistance = 12.0f;
    static constexpr float AimAngle = 60.0f;
    static constexpr float MaxAimOffset = 1.5f;
    static constexpr float AimSpeedMultiplier = 4.0f;
    static constexpr float MaxPushVelocity = 8.0f;

    struct GrabbedObjectData {
        Verrin::Common::PhysicsBody PhysicsBody;
        Engine::Quaternion StartRotation = Engine::Quaternion::identity();
        Engine::Quaternion StartHandRotation = Engine::Quaternion::identity();
    };

    TelekinesisForceApplier();
    ~TelekinesisForceApplier() override;
    // The editor data a template copy takes.
    static void CopyFields(const TelekinesisForceApplier& from, TelekinesisForceApplier& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetMovementSpeedCurve(Engine::AnimationCurve curve) { _movementSpeedCurve = std::move(curve); }
    void SetMinVelocityToFling(float speed) { _minVelocityToFling = speed; }
    void SetAudioAssetFling(Verrin::Audio::AudioAsset* asset) { _audioAssetFling = asset; }

    Verrin::ModifiableVars::Modifiable<float>& SpeedModifier() noexcept { return _speedModifier; }
    const std::unordered_map<Verrin::Entities::Entity, GrabbedObjectData>& GrabbedEntities() const noexcept {
        return _grabbedEntities;
    }
    const TelekinesisSoundObject* SoundObject() const noexcept { return _telekinesisSoundObject.get(); }

    // The angular velocity that turns `current` toward `target`: the error's axis times its angle in
    // degrees, the short way round.
    static Engine::Vector3 DesiredAngularVelocity(Engine::Quaternion target, Engine::Quaternion current);
    // `current` moved toward `desired` by at most `step`.
    static Engine::Vector3 MoveTowards(Engine::Vector3 current, Engine::Vector3 desired, float step);

    // Steers a flung body at the nearest live target in front of it, unless an obstacle is between.
    void AimAssist(const Verrin::Common::PhysicsBody& physicsBody);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    friend void RegisterTelekinesisFieldTables(); // the stored fields' table
    void OnComponentChanged(Verrin::Entities::Events::EntityComponentChangedEvent<TelekinesisGrabbedComponent>& changed,
                            Verrin::Entities::Entity target);
    void OnComponentRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<TelekinesisGrabbedComponent>& removed,
                            Verrin::Entities::Entity target);
    void Move(Verrin::Entities::Entity entity, const GrabbedObjectData& data);
    void Fling();

    std::unordered_map<Verrin::Entities::Entity, GrabbedObjectData> _grabbedEntities;
    Engine::AnimationCurve _movementSpeedCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float _minVelocityToFling = 10.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _audioAssetFling;
    Verrin::ModifiableVars::Modifiable<float> _speedModifier{1.0f};
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::None;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Verrin::Entities::Entity _handEntity;
    Engine::Handle<Engine::AudioSource> _source;
    Verrin::Entities::Entity _soundEntity;
    std::unique_ptr<TelekinesisSoundObject> _telekinesisSoundObject;
    std::vector<Verrin::Entities::Entity> _toRemove;
    bool _listening = false;

    // The objects flung in the current step.
    std::vector<Verrin::Entities::Entity> _flingList;
    // The grabbed objects walked in the current step.
    std::vector<std::pair<Verrin::Entities::Entity, GrabbedObjectData>> _records;
    // frame-local
    std::array<Engine::Collider*, ColliderBufferSize> _colliders{};
};

} // namespace WildWeave
