#pragma once
// The force grab of one hand, on the hand's template: while the hand holds objects by telekinesis, a
// quick jerk of the hand back toward the body (the hand moving at MinPullSpeed or more within
// MaxPullAngle of the direction from the nearest held grabbable object to this component) pulls that
// object into the hand, each physics step, with a gain falling from 450 at the start distance to 50 at
// the hand. Touching the hand makes the hand's grab handler grab it for real. The pull ends when the
// object is let go, times out or the hand grabs something else; every end takes the pulling mark off
// the hand. Enemies and objects without an enabled
// grabbable are never pulled. Main thread only.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/TelekinesisForceGrabbedComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/events/EntityTouchStartedEvent.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class TelekinesisForceGrab : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float MaxPullAngle = 15.0f;
    static constexpr float MinPullSpeed = 1.0f;

    TelekinesisForceGrab();
    ~TelekinesisForceGrab() override;
    // The editor data a template copy takes.
    static void CopyFields(const TelekinesisForceGrab& from, TelekinesisForceGrab& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetForce(float force) { _force = force; }
    void SetCollectionOfForceGrabSounds(Verrin::Audio::AudioAsset* sounds) { _collectionOfForceGrabSounds = sounds; }

    bool IsGrabbing() const noexcept { return _isGrabbing; }
    Verrin::Entities::Entity CurrentEntity() const noexcept { return _currentEntity; }
    float StartDistance() const noexcept { return _startDistance; }
    // The pull's gain at a distance from the target point: 450 at the start distance, 50 at the target.
    static float Gain(float distance, float startDistance);

    void CheckObject();
    void MoveObject();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    friend void RegisterTelekinesisFieldTables(); // the stored fields' table
    void OnIsGrabbingComponentAdded(Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::Entities::Components::Interaction::IsGrabbingComponent>& added,
                                    Verrin::Entities::Entity target);
    void OnEntityTouchStartedEvent(Verrin::Entities::Events::Interaction::EntityTouchStartedEvent& touched,
                                   Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void OnTelekinesisForceGrabbedComponentAddedEvent(
        Verrin::Entities::Events::EntityComponentAddedEvent<TelekinesisForceGrabbedComponent>& added,
        Verrin::Entities::Entity target);
    Engine::Vector3 TargetPoint() const;
    void EndPull(Verrin::Entities::Entity grabbed);

    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::None;
    std::shared_ptr<Verrin::Input::IInputAction_Pose> _inputPose;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler> _grabHandler;
    Verrin::Entities::Entity _entity;
    float _force = 16.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _collectionOfForceGrabSounds;
    bool _isGrabbing = false;
    Verrin::Entities::Entity _currentEntity;
    Verrin::Common::PhysicsBody _currentPhysicsBody;
    Engine::Ref<Verrin::Interaction::Interactables::IGrabbable> _currentGrabbable;
    float _startDistance = 0.0f;
    Engine::Vector3 _targetLocalPosition = Engine::Vector3::zero();
    Engine::Quaternion _targetLocalRotation = Engine::Quaternion::identity();
    bool _listening = false;
};

} // namespace WildWeave
