#pragma once
// Telekinesis grabbing for one hand, on the hand's template. A grab down while the palm or the fingers
// point roughly where the user looks (within MaxAngleDifferenceBetweenHandAndShoulder of the gaze)
// takes every hovering object in a cone in front of the hand: the cone follows the palm the more
// nearly the palm faces the gaze. A grab up lets go of what this hand holds. A particle marking or
// re-marking an object while its throwing hand is still closed (and holds nothing) hands the object to
// that hand at once; the throwing hand's handler does it, once.
//
// While anything is held by telekinesis, each frame both hands write their motion (the raw pose's
// velocity turned into the world by the rig, its angular velocity, the handler's rotation) as the
// hand's TelekinesisVelocityComponent, which TelekinesisForceApplier reads.
//
// The hand's in-use mark is requested and withdrawn under one owner key (this type), so it never
// clashes with another owner (the grab manager, the shield) and a grab up withdraws only this
// request. OnInitialize (a load-time hook after the first scene) makes every held object count as
// being interacted with, under the same key. Main thread only.
// Disabled, it withdraws its hand's in-use request, so a hand switched off mid-hold is not left marked
// in use.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Lazy.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/scene/user/IUserInfo.h"

namespace Engine {
class Collider;
}

namespace WildWeave {

class TelekinesisGrabHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t ColliderBufferSize = 32;

    TelekinesisGrabHandler();
    ~TelekinesisGrabHandler() override;
    // The editor data a template copy takes.
    static void CopyFields(const TelekinesisGrabHandler& from, TelekinesisGrabHandler& to);

    // Subscribes the being-interacted-with requests of held objects (load-time hook).
    static void OnInitialize();

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetConeCast(float distance, float angle, int32_t layerMask) {
        _coneCastDistance = distance;
        _coneCastAngle = angle;
        _coneCastLayerMask = layerMask;
    }
    void SetMaxAngleDifferenceBetweenHandAndShoulder(float degrees) { _maxAngleDifferenceBetweenHandAndShoulder = degrees; }
    void SetOnGrabHaptic(Engine::Ref<Verrin::Input::IHapticAction> haptic) { _onGrabHaptic = std::move(haptic); }

    Verrin::Input::InputSource HandHit() const noexcept { return _handHit; }

    // The direction the grab cone opens along: from the palm's down axis toward the hand's forward
    // axis by a / (a + b), a and b their angles to the gaze g (degrees). False when both are further
    // from the gaze than maxAngle.
    static bool TryGetConeDirection(Engine::Vector3 palmDown, Engine::Vector3 forward, Engine::Vector3 gaze,
                                    float maxAngle, Engine::Vector3& direction);

    // The hand's motion as telekinesis samples it, written on the hand entity.
    void SampleHand();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterTelekinesisFieldTables(); // the stored fields' table
    void OnGrabDown(Verrin::Input::IInputAction_Boolean& sender, Verrin::Input::InputSource source);
    void OnGrabUp(Verrin::Input::IInputAction_Boolean& sender, Verrin::Input::InputSource source);
    void OnComponentChanged(Verrin::Entities::Events::EntityComponentChangedEvent<TelekinesisHoverComponent>& changed,
                            Verrin::Entities::Entity target);
    void OnMagicParticleHitEntityEvent(MagicParticleHitEntityEvent& hit, Verrin::Entities::Entity target,
                                       Verrin::Entities::Entity source);
    Verrin::Entities::Entity UserEntity();
    Verrin::Scene::User::IUserHand* UserHand() const;
    bool IsGrabHandlerGrabbing() const;

    float _maxAngleDifferenceBetweenHandAndShoulder = 90.0f;
    float _coneCastDistance = 5.0f;
    float _coneCastAngle = 30.0f;
    int32_t _coneCastLayerMask = ~0;
    Engine::Ref<Verrin::Input::IHapticAction> _onGrabHaptic;
    Verrin::Input::InputSource _handHit = Verrin::Input::InputSource::None;

    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _grabAction;
    std::shared_ptr<Verrin::Input::IInputAction_Pose> _inputActionPose;
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::None;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Verrin::Entities::Entity _handEntity;
    Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler> _grabHandler;
    // Lazy: the user's entities are made from the hands this component is on.
    Engine::DI::Lazy<Verrin::Entities::UserEntities> _userEntities;
    bool _listening = false;

    // frame-local
    std::array<Engine::Collider*, ColliderBufferSize> _colliders{};
    // Released within one call.
    std::vector<Verrin::Entities::Entity> _held;
};

} // namespace WildWeave
