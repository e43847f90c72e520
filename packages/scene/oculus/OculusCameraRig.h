#pragma once
// The root of the headset rig. Each hand container sits at its authored controller offset while the
// hand is held as a controller, and at zero while the hand is tracked; a tracked hand's root pose then
// goes to its anchor after the headset runtime has placed the anchors each frame (from Low up; at Lost
// the anchor keeps the runtime's pose). A copy points at the runtime rig of its own tree.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/input/HeadsetCameraRig.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/scene/user/CameraRig.h"

namespace Verrin::Scene::Oculus {

class OculusCameraRig : public User::CameraRig, public Engine::IInjectableComponent {
    friend void RegisterSceneOculusFieldTables();
public:
    OculusCameraRig();

    void InjectMembers(Engine::DI::Injector& in) override { in(_handTrackingInput); }

    // Editor data: the runtime's camera rig of the same template.
    void SetOvrCameraRig(Engine::HeadsetCameraRig* ovrCameraRig) { _ovrCameraRig = ovrCameraRig; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The camera, hand containers and runtime rig; the services come from the copy's container.
    static void CopyFields(const OculusCameraRig& from, OculusCameraRig& to);

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    struct StartPose {
        Engine::Vector3 position = Engine::Vector3::zero();
        Engine::Quaternion rotation = Engine::Quaternion::identity();
    };

    void OnTrackingLevelChanged(Input::InputSource inputSource, Input::HandTrackingLevel level);
    void OnAnchorsUpdated(Engine::HeadsetCameraRig& rig);
    void ApplyTrackedPose(Input::InputSource inputSource, Engine::Transform* anchor);

    Engine::Handle<Engine::HeadsetCameraRig> _ovrCameraRig;
    std::shared_ptr<Input::IHandTrackingInput> _handTrackingInput;
    StartPose _leftStartPose;
    StartPose _rightStartPose;
    bool _subscribed = false;
};

} // namespace Verrin::Scene::Oculus
